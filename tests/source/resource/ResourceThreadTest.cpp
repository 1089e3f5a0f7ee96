#include <gtest/gtest.h>

#include <latch>
#include <thread>
#include <vector>

#include "source/resource/CountingResource.h"

namespace {

constexpr int kThreads = 8;

// Runs the work on kThreads threads released together. The manager exists before, as in the
// engine, where start-up creates it on the main thread.
template <class Work>
void RunTogether(Work work) {
  GetResourceManager();
  std::latch start(kThreads);
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      start.arrive_and_wait();
      work();
    });
  }
  for (std::thread& thread : threads) thread.join();
}

}  // namespace

TEST(ResourceThreadTest, FirstReferencesTakenTogetherLoadOnce) {
  cCountingResource resource("r", cResourceDescriptor());
  RunTogether([&] { resource.AddRef(); });
  EXPECT_EQ(resource.RefCount(), kThreads);
  EXPECT_EQ(resource.loads, 1);
  EXPECT_EQ(resource.violations, 0);
}

// References taken and dropped on many threads: no step of the count is lost, the resource is
// never loaded twice in a row and never unloaded while a reference is held.
TEST(ResourceThreadTest, ReferencesTakenAndDroppedTogetherKeepTheCountAndTheData) {
  cCountingResource resource("r", cResourceDescriptor());
  RunTogether([&] {
    for (int i = 0; i < 2000; ++i) {
      resource.AddRef();
      if (!resource.loaded) ++resource.violations;
      resource.Release();
    }
  });
  EXPECT_EQ(resource.RefCount(), 0);
  EXPECT_EQ(resource.violations, 0);
  EXPECT_EQ(resource.loads, resource.unloads);
  EXPECT_FALSE(resource.loaded);
}
