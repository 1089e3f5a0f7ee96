#include <gtest/gtest.h>

#include "source/directx/cCamera.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/ObjectProbes.h"

namespace {

// The game's main camera: 1024 x 768 virtual units looking along +z from z -1800.
class GameObjectCullingGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    MakeGraphics();
    D3DXMATRIX placement;
    D3DXMatrixTranslation(&placement, 0, 0, -1800);
    camera.SetOrtho(0, 0, 1024, 768, 1, 2000);
    camera.SetView(placement);
    (new cGameScene(services))->SetCulling(true);
  }

  // A 20 x 20 box centred at (x, y) for each position; the names of the objects collected.
  std::vector<std::string> Collect(std::initializer_list<std::pair<float, float>> positions) {
    cGameObject root("root", nullptr);
    int index = 0;
    for (auto [x, y] : positions) {
      auto* object = new cGameObject(std::to_string(index++), &root);
      object->SetModel(&model);
      cAABB box;
      box.SetFromPoints({-10, -10, -10}, {10, 10, 10});
      object->SetLocalBox(box);
      D3DXMATRIX local;
      D3DXMatrixTranslation(&local, x, y, 0);
      object->SetLocalMatrix(local);
    }
    RefreshTransforms(&root);
    cDrawList list;
    cCamera* inForce = &camera;
    root.CollectForDrawing(list, inForce);
    std::vector<std::string> names;
    for (const cDrawEntry& entry : list) {
      EXPECT_EQ(entry.camera, &camera);
      names.push_back(entry.object->GetName());
    }
    return names;
  }

  cCamera camera;
  cCountingModel model;
};

}  // namespace

// Inside, straddling the right edge, wholly left of the view, wholly above it.
TEST_F(GameObjectCullingGlTest, ObjectsOutsideTheCurrentCamerasViewAreNotCollected) {
  graphics->SetCurrentCamera(&camera);
  EXPECT_EQ(Collect({{500, 400}, {1030, 400}, {-50, 400}, {500, 800}}), (std::vector<std::string>{"0", "1"}));
}

TEST_F(GameObjectCullingGlTest, WithoutCullingOrACurrentCameraEverythingIsCollected) {
  const std::vector<std::string> all{"0", "1"};
  EXPECT_EQ(Collect({{500, 400}, {-50, 400}}), all) << "no current camera";
  graphics->SetCurrentCamera(&camera);
  GetGameScene()->SetCulling(false);
  EXPECT_EQ(Collect({{500, 400}, {-50, 400}}), all);
}
