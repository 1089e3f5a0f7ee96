/*
 * Tests the phone minigame in a headless game with a test panel. Before each test the fixture
 * creates the phone through the minigame factory on the scene's default camera, runs a frame,
 * opens it and runs one more frame. The tests check the order of the keys, that a key hides only
 * while the mouse button is held on it and that pressing keys never solves, and that skip closes
 * with "win" while close closes with an empty result.
 */
#include <gtest/gtest.h>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGamePhone.h"
#include "source/impl/cGameScene.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

namespace {

class MiniGamePhoneGlTest : public testing::Test {
 protected:
  void SetUp() override {
    // The cast gives null when the factory builds no phone under this name, and the assertion
    // below then stops the test.
    phone = dynamic_cast<cMiniGamePhone*>(CreateMiniGame("phone", game.Scene().GetDefaultCamera()));
    ASSERT_NE(phone, nullptr);
    game.Frame();
    phone->Open();
    game.Frame();
  }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGamePhone* phone = nullptr;
};

}  // namespace

TEST_F(MiniGamePhoneGlTest, ListsTheNumberedKeysThenTheNamedOnes) {
  // The first ten keys are the numbered ones, ending with "button_9" at index 9; the eight named
  // keys follow, from "button_lt" at 10 to "button_rb" at 17.
  ASSERT_EQ(phone->GetButtons().size(), 18u);
  EXPECT_EQ(phone->GetButtons()[0]->GetName(), "button_0");
  EXPECT_EQ(phone->GetButtons()[9]->GetName(), "button_9");
  EXPECT_EQ(phone->GetButtons()[10]->GetName(), "button_lt");
  EXPECT_EQ(phone->GetButtons()[17]->GetName(), "button_rb");
}

TEST_F(MiniGamePhoneGlTest, APressedKeyHidesWhileTheButtonIsDownAndNothingSolves) {
  for (cGameObject* button : phone->GetButtons()) {
    SCOPED_TRACE(button->GetName());
    game.PressLeftOn(button);
    EXPECT_EQ(phone->GetHeldButton(), button);
    EXPECT_FALSE(button->IsVisible());
    game.Frame();
    EXPECT_FALSE(button->IsVisible()) << "still held";
    game.ReleaseLeft();
    EXPECT_TRUE(button->IsVisible());
    EXPECT_EQ(phone->GetHeldButton(), nullptr);
  }
  EXPECT_FALSE(phone->IsSolved());
  EXPECT_EQ(phone->GetState(), cGameWindow::kWorking);
}

TEST_F(MiniGamePhoneGlTest, SkipGivesWinAndCloseGivesEmpty) {
  // The skip button is clicked only once the game reports it ready, waiting up to 2 s.
  ASSERT_TRUE(game.RunUntil([&] { return phone->IsSkipReady(); }, 2));
  game.ClickObject(phone->FindChildByPath("border/skip"));
  ASSERT_TRUE(game.RunUntil([&] { return !phone->IsVisible(); }, 2));
  EXPECT_EQ(phone->GetResult(), "win");
  // The same instance is reopened, so the empty result below comes from the close button and not
  // from a fresh object.
  phone->Open();
  game.Frame();
  game.ClickObject(phone->FindChildByPath("border/close"));
  ASSERT_TRUE(game.RunUntil([&] { return !phone->IsVisible(); }, 2));
  EXPECT_EQ(phone->GetResult(), "");
}
