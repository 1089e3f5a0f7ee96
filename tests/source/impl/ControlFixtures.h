#pragma once
// A scene of the test's own with scripted input for the controls: the pointer is placed by the
// scene's pick ray (straight into the screen at x, y), the left button and the keys go through
// the fake input devices, and each pass reads the devices and runs the scene's input pass.

#include <initializer_list>

#include "support/ObjectProbes.h"
#include "support/FakeInput.h"
#include "source/impl/cGameObject.h"

class cControlTest : public cSceneObjectTest {
 protected:
  cControlTest() { SetDefaultCameraAside(*scene); }

  static constexpr int kMouse = cInputManager::kMouseBlock;

  void PointAt(float x, float y) { scene->SetPickRay({{x, y, -10}, {0, 0, 20}}); }
  void Pass() {
    input.Frame();
    scene->ProcessInput();
  }
  void PressLeft() {
    input.system->mouse->Press(0);
    Pass();
  }
  // The mouse keeps a press latched for one read after the device lets go, so the release
  // reaches the blocks within two passes.
  void ReleaseLeft() {
    input.system->mouse->Release(0);
    for (int pass = 0; pass < 2 && !input.Block(kMouse).IsReleased(0); ++pass) Pass();
    EXPECT_TRUE(input.Block(kMouse).IsReleased(0)) << "the release never came";
  }
  // Holds exactly these keys for one pass.
  void HoldKeys(std::initializer_list<uint8_t> keyCodes) {
    input.system->keyboard->keys = {};
    for (uint8_t keyCode : keyCodes) input.system->keyboard->keys[keyCode] = 0x80;
    Pass();
  }
  // Places an object with a local box of the given half size centred on (x, y).
  static void Place(cGameObject* object, float x, float y, float halfSize = 5) {
    D3DXMATRIX local;
    D3DXMatrixTranslation(&local, x, y, 0);
    object->SetLocalMatrix(local);
    cAABB box;
    box.SetFromPoints({-halfSize, -halfSize, 0}, {halfSize, halfSize, 0});
    object->SetLocalBox(box);
    RefreshTransforms(object);
  }

  cFakeInput input;
};
