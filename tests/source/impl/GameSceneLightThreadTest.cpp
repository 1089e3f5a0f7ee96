#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "source/directx/cDirectXLight.h"
#include "source/impl/cGameSceneLight.h"
#include "support/ObjectProbes.h"

namespace {

using GameSceneLightThreadTest = cSceneObjectTest;

}  // namespace

// A loader makes lights (some only to throw them away) while the main thread runs the draw
// pass's light steps over the tree; every kept light arrives and the list stays whole.
TEST_F(GameSceneLightThreadTest, LightsMadeOnALoaderWhileFramesRun) {
  constexpr int kLights = 100;
  std::atomic<bool> done = false;
  std::thread loader([&] {
    for (int i = 0; i < kLights; ++i) {
      delete new cGameSceneLight("discarded", nullptr);
      auto* light = new cGameSceneLight("light" + std::to_string(i), nullptr);
      light->SetString("diffuse", "1 0.5 0");
      scene->AddObject(light, scene->GetRoot());
    }
    done = true;
  });
  cDrawList list;
  auto frame = [&] {
    scene->Update(0);
    list.clear();
    scene->GetLights().ResetLightUse();
    cCamera* camera = nullptr;
    scene->GetRoot()->CollectForDrawing(list, camera);
    scene->GetLights().ApplyLights();
  };
  while (!done) frame();
  loader.join();
  frame();

  EXPECT_EQ(scene->GetLights().GetCount(), size_t(kLights));
  EXPECT_EQ(cDirectXLight::GetEnabledCount(), cDirectXLight::kMaxLights);
  for (cGameObject* light : std::vector<cGameObject*>(scene->GetRoot()->GetChildren())) {
    if (std::string(light->TypeName()) == "scene_light") delete light;
  }
  EXPECT_EQ(scene->GetLights().GetCount(), 0u);
  EXPECT_EQ(cDirectXLight::GetEnabledCount(), 0);
}
