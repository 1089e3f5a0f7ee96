#pragma once
// Check boxes and radio buttons whose model is swapped for one that keeps the atlas cell it was
// given, each hit in the unit square around its place, and the senders of their "on_click".

#include <deque>
#include <string>
#include <vector>

#include "ControlFixtures.h"

// Keeps the last texture offset.
class cSkinProbe : public cCountingModel {
 public:
  void SetTextureOffset(float u, float v) override { cell = {u, v}; }

  D3DXVECTOR2 cell{-1, -1};
};

class cToggleTest : public cControlTest {
 protected:
  ~cToggleTest() override {
    for (cGameObject* child : std::vector<cGameObject*>(scene->GetRoot()->GetChildren())) {
      if (child != scene->GetDefaultCamera()) delete child;
    }
  }

  // The toggle spans (x, 0) to (x + 1, 1).
  template <class Kind>
  Kind* MakeToggle(const std::string& name, float x, cGameObject* parent = nullptr) {
    auto* toggle = new Kind(name, parent != nullptr ? parent : scene->GetRoot());
    toggle->SetModel(&probes.emplace_back());
    D3DXMATRIX local;
    D3DXMatrixTranslation(&local, x, 0, 0);
    toggle->SetLocalMatrix(local);
    cAABB box;
    box.SetFromPoints({0, 0, 0}, {1, 1, 0});
    toggle->SetLocalBox(box);
    RefreshTransforms(toggle);
    toggle->SetEventHandler("on_click", MakeCall([this](cGameObject* sender) { clicks.push_back(sender->GetName()); }));
    return toggle;
  }
  // Points at the middle of the toggle placed at x, or well away from everything.
  void PointOver(float x) { PointAt(x + 0.5f, 0.5f); }
  void PointAway() { PointAt(50, 50); }

  static D3DXVECTOR2 Cell(cGameObject* toggle) { return static_cast<cSkinProbe*>(toggle->GetModel())->cell; }

  std::deque<cSkinProbe> probes;
  // Names of the senders of "on_click", in order.
  std::vector<std::string> clicks;
};
