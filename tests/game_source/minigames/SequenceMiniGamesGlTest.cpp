#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "sources/cGameConfig.h"
#include "support/PixelExpect.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

namespace {

const char* const kMiniGames[] = {"computer", "platens", "tube", "glass"};

// Inside the demo border (720 x 540 round the middle of the screen) and outside it.
constexpr float kOutsideX = 60, kOutsideY = 60;

class SequenceMiniGamesGlTest : public testing::Test {
 protected:
  void SetUp() override { LoadGameConfig(); }
  // The minigame of that name, opened; the others stay hidden.
  cMiniGameForm* Open(const char* name) {
    cMiniGameForm* minigame = CreateMiniGame(name, game.Scene().GetDefaultCamera());
    if (minigame == nullptr) return nullptr;
    game.Frame();
    Reopen(minigame);
    return minigame;
  }
  void Reopen(cMiniGameForm* minigame) {
    minigame->Open();
    game.Frame();
  }
  bool WaitClosed(cMiniGameForm* minigame) {
    return game.RunUntil([&] { return !minigame->IsVisible(); }, 3);
  }

  cHeadlessGame game;
  cTestPanel panel;
};

}  // namespace

// Each ends through the border as every minigame does: close and an outside click give an empty
// result, the charged skip "win".
TEST_F(SequenceMiniGamesGlTest, CloseOutsideClickAndSkipEndEachOfThem) {
  for (const char* name : kMiniGames) {
    SCOPED_TRACE(name);
    cMiniGameForm* minigame = Open(name);
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetName(), name);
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
}

// Drawn through their own camera, a second into play: the scene shows inside the border's rim.
TEST_F(SequenceMiniGamesGlTest, EachShowsItsSceneInsideTheBorder) {
  const struct {
    const char* name;
    float x, y;  // a point on one of its objects
  } cases[] = {{"computer", 700, 450}, {"platens", 262, 384}, {"tube", 312, 384}, {"glass", 262, 484}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cMiniGameForm* minigame = Open(c.name);
    ASSERT_NE(minigame, nullptr);
    game.RunFor(1.0f);
    game.Render();
    const cRenderImage screen = game.Screenshot();
    screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" /
                     (std::string("SequenceMiniGamesGlTest_") + c.name + ".png"))
                        .string());
    auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
    EXPECT_LE(MaxChannelDifference(at(512 - 360 + 10, 384), 0xFF806040u), 8) << "the rim";
    EXPECT_NE(at(c.x, c.y), at(kOutsideX, kOutsideY)) << "an object of the scene";
    minigame->SetVisible(false);
  }
}
