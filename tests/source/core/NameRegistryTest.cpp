#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "source/core/cNameRegistry.h"

// Death-test children start a fresh process, so the registry there has seen no name yet.
TEST(NameRegistryTest, IdsStartAtOneInOrderOfFirstUse) {
  EXPECT_EXIT(
      {
        cNameRegistry& names = *GetNameRegistry();
        const bool ok = names.GetId("video.width") == 1 && names.GetId("on_click") == 2 &&
                        names.GetId("video.width") == 1 && names.GetId("Video.width") == 3;
        std::exit(ok ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(NameRegistryThreadTest, ThreadsInterningTheSameNamesGetTheSameIds) {
  constexpr int kThreads = 8;
  constexpr int kNames = 200;
  std::vector<std::vector<int>> ids(kThreads, std::vector<int>(kNames));
  GetNameRegistry();  // services are created on the main thread before any worker runs
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &ids] {
      for (int i = 0; i < kNames; ++i) {
        // Each thread walks the names from a different starting point.
        const int name = (i + t * 25) % kNames;
        ids[t][name] = GetNameRegistry()->GetId("thread_name_" + std::to_string(name));
      }
    });
  }
  for (auto& thread : threads) thread.join();

  for (int t = 1; t < kThreads; ++t) EXPECT_EQ(ids[t], ids[0]);
  for (int id : ids[0]) EXPECT_GT(id, 0);
}
