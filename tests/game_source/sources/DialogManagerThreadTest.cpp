#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "sources/cDialogManager.h"
#include "support/DebugCapture.h"
#include "support/HeldResource.h"

// The game screen's loading thread builds the manager while the main thread may already ask for
// it (a minigame, the panel): what the main thread is given is the whole manager, dialogues read.
TEST(DialogManagerThreadTest, AManagerBuiltOnALoaderThreadIsHandedOverWhole) {
  cSingletonList services;
  auto* scene = new cGameScene(services);
  cHeldResource<cResourceXml> strings(
      "strings",
      "<strings><group><group name=\"dialogs\"><d name=\"d\"><e name=\"e\"><l name=\"nobody\" text=\"hi\"/>"
      "</e></d></group></group></strings>");
  // The speaker without a scene and the missing page-turn window are logged.
  cDebugCapture log;
  cDialogManager* built = nullptr;
  std::atomic<bool> done = false;
  std::thread loader([&] {
    built = new cDialogManager(nullptr);
    done = true;
  });
  cDialogManager* seen = nullptr;
  while ((seen = GetDialogManager()) == nullptr && !done) std::this_thread::yield();
  if (seen == nullptr) seen = GetDialogManager();
  // Read while the loader may still be posting the manager.
  const bool whole = seen != nullptr && seen->Dialogs().count("d") == 1 && seen->GetSpeaker("nobody") != nullptr;
  loader.join();
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(seen, built);
  EXPECT_TRUE(whole) << "handed over before the dialogues were read";

  scene->Update(0);
  EXPECT_EQ(built->GetParent(), scene->GetDefaultCamera());
  delete built;
  EXPECT_EQ(GetDialogManager(), nullptr);
}
