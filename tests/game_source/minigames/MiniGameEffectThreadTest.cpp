#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "support/DebugCapture.h"

// The game screen's loading thread makes the special effect while the main thread may already
// ask for it: what the main thread is given is the whole window, placed and layered.
TEST(MiniGameEffectThreadTest, AnEffectMadeOnALoaderThreadIsHandedOverWhole) {
  cSingletonList services;
  auto* scene = new cGameScene(services);
  // Without the demo data its scene is missing, which is logged.
  cDebugCapture log;
  std::atomic<bool> done = false;
  std::thread loader([&] {
    CreateMiniGameEffect();
    done = true;
  });
  cGameWindow* seen = nullptr;
  while ((seen = GetMiniGameEffect()) == nullptr && !done) std::this_thread::yield();
  if (seen == nullptr) seen = GetMiniGameEffect();
  // Read while the loader may still be posting the window.
  const bool whole = seen != nullptr && seen->GetSort() == 100 && seen->GetWorldMatrix()._43 == -1700.0f;
  loader.join();
  ASSERT_NE(seen, nullptr);
  EXPECT_TRUE(whole) << "handed over before it was placed and layered";

  scene->Update(0);
  EXPECT_EQ(seen->GetParent(), scene->GetRoot());
  delete seen;
  EXPECT_EQ(GetMiniGameEffect(), nullptr);
}
