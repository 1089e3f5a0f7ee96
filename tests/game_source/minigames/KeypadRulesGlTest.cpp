#include <gtest/gtest.h>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameForm.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

using namespace keypads;

namespace {

const char* const kKeypads[] = {"bag", "code_enter1", "code_enter2", "l10_terminal", "l6_box", "terminal"};

// Inside every border's box and, for the code locks, outside their frame.
constexpr float kOutsideX = 60, kOutsideY = 60;

class KeypadRulesGlTest : public testing::TestWithParam<const char*> {
 protected:
  cHeadlessGame game;
  cTestPanel panel;
};

}  // namespace

// The base's three endings on every keypad: the close button gives "", the skip button once
// charged gives "win", a click outside after the guard gives "".
TEST_P(KeypadRulesGlTest, CloseSkipAndOutsideClick) {
  cMiniGameForm* minigame = OpenMiniGame(game, GetParam());
  ASSERT_NE(minigame, nullptr);
  ASSERT_NE(minigame->FindChildByPath("border/description"), nullptr);

  game.ClickObject(minigame->FindChildByPath("border/close"));
  ASSERT_TRUE(WaitHidden(game, minigame));
  EXPECT_EQ(minigame->GetResult(), "");

  minigame->Open();
  ASSERT_TRUE(game.RunUntil([&] { return minigame->IsSkipReady(); }, 2));
  game.ClickObject(minigame->FindChildByPath("border/skip"));
  ASSERT_TRUE(WaitHidden(game, minigame));
  EXPECT_EQ(minigame->GetResult(), "win");

  minigame->Open();
  game.Frame();
  EXPECT_EQ(minigame->GetResult(), "") << "reopening forgets the last result";
  game.RunFor(cMiniGameForm::kCloseGuard);
  game.Click(kOutsideX, kOutsideY);
  ASSERT_TRUE(WaitHidden(game, minigame));
  EXPECT_EQ(minigame->GetResult(), "");
}

INSTANTIATE_TEST_SUITE_P(Keypads, KeypadRulesGlTest, testing::ValuesIn(kKeypads));
