#pragma once
// What the minigame tests share: the harness with a test panel, a demo minigame made through the
// registry under the default camera and opened, object centres, pointer moves, waiting until
// nothing plays, the sound record and screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "support/PixelExpect.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

// Made, opened and one frame on; null (and a failure) when the name makes no such minigame.
template <class Game = cMiniGameForm>
Game* OpenDemoMiniGame(cHeadlessGame& game, const std::string& name) {
  auto* minigame = dynamic_cast<Game*>(CreateMiniGame(name, game.Scene().GetDefaultCamera()));
  if (minigame == nullptr) {
    ADD_FAILURE() << "no minigame " << name;
    return nullptr;
  }
  game.Frame();
  minigame->Open();
  game.Frame();
  return minigame;
}

// How often the sound was started (or stopped) since the record was last cleared.
inline long CountSoundCalls(const std::string& sound, bool stop) {
  const auto& record = GetSoundSet()->Record();
  return std::count_if(record.begin(), record.end(),
                       [&](const cSoundSet::cCall& call) { return call.name == sound && call.stop == stop; });
}

// Rendered and saved beside the demo data for a person to look at; returned for pixel probes.
inline cRenderImage SaveMiniGameScreenshot(cHeadlessGame& game, const std::string& name) {
  game.Render();
  cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / (name + ".png")).string());
  return screen;
}

class cMiniGameTest : public testing::Test {
 protected:
  template <class Game>
  Game* Open(const std::string& name) {
    return OpenDemoMiniGame<Game>(game, name);
  }

  static D3DXVECTOR3 Centre(cGameObject* object) {
    RefreshTransforms(object);
    object->UpdateWorldBounds();
    return GetBoxCenter(object->GetWorldBox());
  }
  static D3DXVECTOR3 Translation(const D3DXMATRIX& matrix) { return {matrix._41, matrix._42, matrix._43}; }
  void ClickAt(cGameObject* object) {
    const D3DXVECTOR3 centre = Centre(object);
    game.Click(centre.x, centre.y);
  }

  // The pointer there, one frame on (a held left button drags along).
  void MoveTo(float x, float y) {
    game.MoveMouse(x, y);
    game.Frame();
  }

  bool WaitIdle(cGameObject* minigame, float timeout = 3) {
    return game.RunUntil([&] { return !minigame->IsAnimating(); }, timeout);
  }
  bool WaitClosed(cGameObject* minigame, float timeout = 3) {
    return game.RunUntil([&] { return !minigame->IsVisible(); }, timeout);
  }
  void Reopen(cMiniGameForm* minigame) {
    minigame->Open();
    game.Frame();
  }

  // Outside the demo border (720 x 540 round the middle of the screen).
  static constexpr float kOutsideX = 60, kOutsideY = 60;

  // The demo minigame of that name, opened, ends through its border.
  void ExpectItEndsThroughTheBorder(const std::string& name) {
    cMiniGameForm* minigame = Open<cMiniGameForm>(name);
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetName(), name);
    ExpectItEndsThroughTheBorder(minigame);
  }

  // The demo minigame of that name, a second into play, drawn through its own camera and saved as
  // <shotPrefix><name>: the border's rim shows, and at (x, y) an object of its scene. It is hidden
  // again afterwards, so the next one draws alone.
  void ExpectSceneInsideTheBorder(const std::string& name, float x, float y, const std::string& shotPrefix) {
    cMiniGameForm* minigame = Open<cMiniGameForm>(name);
    ASSERT_NE(minigame, nullptr);
    game.RunFor(1.0f);
    const cRenderImage screen = SaveScreenshot(shotPrefix + name);
    auto at = [&](float px, float py) { return screen.Pixel(uint32_t(px), uint32_t(cHeadlessGame::kScreenHeight - py)); };
    EXPECT_LE(MaxChannelDifference(at(512 - 360 + 10, 384), 0xFF806040u), 8) << "the rim";
    EXPECT_NE(at(x, y), at(kOutsideX, kOutsideY)) << "an object of the scene";
    minigame->SetVisible(false);
  }

  // As every minigame does, from an opening: the close button and an outside click after the
  // guard end it with an empty result, the skip button once charged with "win".
  void ExpectItEndsThroughTheBorder(cMiniGameForm* minigame) {
    game.ClickObject(minigame->FindChildByPath("border/close"));
    ASSERT_TRUE(WaitClosed(minigame));
    EXPECT_EQ(minigame->GetResult(), "");

    Reopen(minigame);
    game.Click(kOutsideX, kOutsideY);
    EXPECT_EQ(minigame->GetState(), cGameWindow::kWorking) << "within the guard";
    game.RunFor(cMiniGameForm::kCloseGuard);
    game.Click(kOutsideX, kOutsideY);
    ASSERT_TRUE(WaitClosed(minigame));
    EXPECT_EQ(minigame->GetResult(), "");

    Reopen(minigame);
    ASSERT_TRUE(game.RunUntil([&] { return minigame->IsSkipReady(); }, 2));
    game.ClickObject(minigame->FindChildByPath("border/skip"));
    ASSERT_TRUE(WaitClosed(minigame));
    EXPECT_EQ(minigame->GetResult(), "win");
  }

  static long Plays(const std::string& sound) { return CountSoundCalls(sound, false); }
  static long Stops(const std::string& sound) { return CountSoundCalls(sound, true); }

  cRenderImage SaveScreenshot(const std::string& name) { return SaveMiniGameScreenshot(game, name); }

  cHeadlessGame game;
  cTestPanel panel;
};
