#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "support/ObjectProbes.h"

namespace {

using GameSceneThreadTest = cSceneObjectTest;

}  // namespace

// A loader builds small trees and posts their roots while the main thread keeps updating; every
// tree arrives once, in posting order, and its delegate runs on the main thread.
TEST_F(GameSceneThreadTest, WorkerPostsWhileTheMainThreadUpdates) {
  constexpr int kPosts = 200;
  const std::thread::id mainThread = std::this_thread::get_id();
  auto* target = new cGameObject("target", scene->GetRoot());
  std::vector<std::string> delivered;
  bool allOnMainThread = true;
  std::atomic<bool> posted = false;

  std::thread loader([&] {
    for (int i = 0; i < kPosts; ++i) {
      auto* tree = new cGameObject("tree" + std::to_string(i), nullptr);
      new cGameObject("leaf", tree);
      scene->AddObject(tree, target, MakeCall([&](cGameObject* object) {
                         delivered.push_back(object->GetName());
                         allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
                       }));
    }
    posted = true;
  });
  while (!posted) scene->Update(0.01f);
  loader.join();
  scene->Update(0.01f);

  ASSERT_EQ(target->GetChildren().size(), size_t(kPosts));
  std::vector<std::string> expected;
  for (int i = 0; i < kPosts; ++i) expected.push_back("tree" + std::to_string(i));
  EXPECT_EQ(delivered, expected);
  EXPECT_EQ(Names(target->GetChildren()), expected);
  EXPECT_TRUE(allOnMainThread);
}
