#include <gtest/gtest.h>

#include <string>

#include "BoardGameFixture.h"

namespace {

// The border's rules for each minigame of the group: a close with an empty result, a skip after
// the charge with "win", an outside click after the guard with an empty result.
class BoardMiniGamesGlTest : public cBoardGameTest, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    minigame = Open<cMiniGameForm>(GetParam());
    ASSERT_NE(minigame, nullptr);
  }
  bool IsClosing() const { return minigame->GetState() >= cGameWindow::kDisappear || !minigame->IsVisible(); }
  bool WaitClosed() {
    return game.RunUntil([&] { return IsClosing(); }, 2);
  }

  cMiniGameForm* minigame = nullptr;
};

}  // namespace

TEST_P(BoardMiniGamesGlTest, TheCloseButtonClosesWithAnEmptyResult) {
  game.RunFor(0.5f);
  ClickAt(minigame->FindChildByPath("border/close"));
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(minigame->GetResult(), "");
}

TEST_P(BoardMiniGamesGlTest, TheSkipButtonWinsOnceCharged) {
  ASSERT_TRUE(game.RunUntil([&] { return minigame->IsSkipReady(); }, 2));
  ClickAt(minigame->FindChildByPath("border/skip"));
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(minigame->GetResult(), "win");
}

TEST_P(BoardMiniGamesGlTest, AClickOutsideTheBorderClosesOnlyAfterTheGuard) {
  game.Click(60, 60);
  EXPECT_FALSE(IsClosing()) << "inside the guard";
  game.RunFor(0.5f);
  game.Click(60, 60);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(minigame->GetResult(), "");
}

INSTANTIATE_TEST_SUITE_P(Boards, BoardMiniGamesGlTest, testing::Values("faces", "connectors", "periscope"));
