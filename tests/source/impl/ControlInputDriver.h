#pragma once
// Drives the clickable controls of a scene through the input manager over scripted devices: each
// pass puts the scene's pick ray over a control's box (0, 0, 0) to (10, 10, 1) or beside it,
// moves the left mouse button, and runs the scene's input pass.

#include <gtest/gtest.h>

#include <vector>

#include "source/directx/cPickShape.h"
#include "source/impl/cGameScene.h"
#include "support/FakeInput.h"

// What a textured button's mesh would be hit as: a box in the button's space.
class cBoxShape : public cPickShape {
 public:
  cAABB GetBox() const override { return box; }
  bool HitTest(const cRay& ray) const override { return box.HitsSegment(ray); }
  bool RayHitPoint(const cRay&, D3DXVECTOR3&) const override { return false; }

  cAABB box;
};

enum class eMouse { kNone, kPress, kRelease };

// One input pass: where the pointer is and what the left button did since the last pass.
struct cPass {
  bool over;
  eMouse mouse;
};

class cControlInputDriver {
 public:
  // Straight down the z axis, over the box or beside it.
  static void PointAt(cGameScene& scene, bool over) {
    const float at = over ? 5.0f : 50.0f;
    scene.SetPickRay(cRay{{at, at, -5}, {0, 0, 10}});
  }

  // Frames until the left button's edge shows: a press shows at once, a release once the press
  // latched in the last frame has been taken.
  void Mouse(eMouse action) {
    const cStateBlock& buttons = input.Block(cInputManager::kMouseBlock);
    if (action == eMouse::kPress) {
      input.system->mouse->Press(0);
      input.Frame();
      ASSERT_TRUE(buttons.IsPressed(0));
    } else if (action == eMouse::kRelease) {
      input.system->mouse->Release(0);
      for (int frame = 0; frame < 3 && !buttons.IsReleased(0); ++frame) input.Frame();
      ASSERT_TRUE(buttons.IsReleased(0));
    } else {
      input.Frame();
      ASSERT_FALSE(buttons.IsPressed(0) || buttons.IsReleased(0));
    }
  }

  void Run(cGameScene& scene, const std::vector<cPass>& passes) {
    for (const cPass& pass : passes) {
      PointAt(scene, pass.over);
      Mouse(pass.mouse);
      scene.ProcessInput();
    }
  }

  cFakeInput input;
};
