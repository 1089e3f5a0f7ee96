#pragma once
// A minigame of the demo data under the default camera, with a test panel, for the tests of the
// sequence and chance minigames: open it, wait until nothing plays, count the sounds it played.

#include <gtest/gtest.h>

#include <string>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"
#include "MiniGameFixture.h"

template <class T>
class cSequenceMiniGameFixture : public testing::Test {
 protected:
  // Seeded first, so the deal of the first opening is the same in every run.
  void Create(const std::string& name, uint32_t seed = 1) {
    game.SeedRandom(seed);
    minigame = dynamic_cast<T*>(CreateMiniGame(name, game.Scene().GetDefaultCamera()));
    ASSERT_NE(minigame, nullptr);
    game.Frame();
    Open();
  }
  void Open() {
    minigame->Open();
    game.Frame();
  }
  // Every motion and model animation of the minigame has ended.
  bool WaitIdle(float timeout = 3) {
    return game.RunUntil([&] { return !minigame->IsAnimating(); }, timeout);
  }
  bool WaitClosed(float timeout = 3) {
    return game.RunUntil([&] { return !minigame->IsVisible(); }, timeout);
  }
  // How often the sound was played since the record was last cleared.
  static long Played(const std::string& sound) { return CountSoundCalls(sound, false); }

  cHeadlessGame game;
  cTestPanel panel;
  T* minigame = nullptr;
};
