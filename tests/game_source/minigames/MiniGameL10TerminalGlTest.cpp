/*
 * Checks the button-pair logic of cMiniGameL10Terminal through a headless game. GetButtons lists
 * the six numbered buttons, then "button_in" and "button_number", and a pressed button is hidden.
 * At most two buttons stay pressed, and the kAnswer pair solves in either order and closes with
 * "win". Each case reopens the terminal and runs a frame before pressing, and Hidden reads the
 * pressed set back as names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameL10Terminal.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

using namespace keypads;

namespace {

// The demo's terminal: "button_0".."button_5", "button_in", "button_number"; the answer is
// "button_3" with "button_in".
class MiniGameL10TerminalGlTest : public testing::Test {
 protected:
  void SetUp() override {
    terminal = OpenMiniGame<cMiniGameL10Terminal>(game, "l10_terminal");
    ASSERT_NE(terminal, nullptr);
    // Clearing the record leaves only the tests' own clicks for CountPlayed.
    GetSoundSet()->ClearRecord();
  }
  // The place is an index into GetButtons: 0 to 5 are the numbered buttons, 6 is "button_in" and 7
  // is "button_number".
  cGameObject* Button(size_t place) const { return terminal->GetButtons()[place]; }
  void Press(const std::vector<size_t>& places) {
    for (size_t place : places) game.ClickObject(Button(place));
  }
  std::vector<std::string> Hidden() const {
    std::vector<std::string> names;
    for (cGameObject* button : terminal->GetButtons()) {
      // A hidden button stands for a pressed one, and names come out in GetButtons order, not
      // press order.
      if (!button->IsVisible()) names.push_back(button->GetName());
    }
    return names;
  }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameL10Terminal* terminal = nullptr;
};

// kFirst is the index of "button_3", as the last case's expected names show.
constexpr size_t kFirst = cMiniGameL10Terminal::kAnswer[0];
constexpr size_t kSecond = cMiniGameL10Terminal::kAnswer[1];

}  // namespace

TEST_F(MiniGameL10TerminalGlTest, ListsTheNumberedButtonsThenInAndNumber) {
  ASSERT_EQ(terminal->GetButtons().size(), 8u);
  EXPECT_EQ(Button(0)->GetName(), "button_0");
  EXPECT_EQ(Button(5)->GetName(), "button_5");
  EXPECT_EQ(Button(6)->GetName(), "button_in");
  EXPECT_EQ(Button(7)->GetName(), "button_number");
}

// At most two stay pressed (hidden): a third releases the oldest, a second press releases.
TEST_F(MiniGameL10TerminalGlTest, PressingHoldsAtMostTwoButtons) {
  // For example, {0, 1, 2} releases button_0 on the third press, leaving button_1 and button_2
  // hidden.
  const struct {
    const char* what;
    std::vector<size_t> presses;
    std::vector<std::string> hidden;
  } cases[] = {
      {"one press holds", {1}, {"button_1"}},
      {"a second press releases", {1, 1}, {}},
      {"a third releases the oldest", {0, 1, 2}, {"button_1", "button_2"}},
      {"releasing the newer keeps the older", {0, 1, 1}, {"button_0"}},
      {"releasing the older keeps the newer", {0, 1, 0}, {"button_1"}},
      {"one of the answer with a wrong one", {kFirst, 7}, {"button_3", "button_number"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reopening releases every button, so each case starts with none pressed.
    terminal->Open();
    game.Frame();
    Press(c.presses);
    EXPECT_EQ(Hidden(), c.hidden);
    EXPECT_FALSE(terminal->IsSolved());
  }
  // The cases make 14 presses in all, and the bound checks that most of them, releases included,
  // play "click".
  EXPECT_GT(CountPlayed("click"), 10);
}

TEST_F(MiniGameL10TerminalGlTest, TheAnswerPairInEitherOrderSolves) {
  // In {0, kSecond, kFirst} the last press releases the oldest button, 0, which leaves just the
  // answer pair pressed.
  const std::vector<size_t> orders[] = {{kFirst, kSecond}, {0, kSecond, kFirst}};
  for (const std::vector<size_t>& order : orders) {
    terminal->Open();
    game.Frame();
    Press(order);
    ASSERT_TRUE(terminal->IsSolved());
    Press({1});
    // The extra click on button 1 changes nothing, so exactly the answer pair stays hidden.
    EXPECT_EQ(Hidden().size(), 2u) << "clicks once solved are ignored";
    ASSERT_TRUE(WaitHidden(game, terminal));
    EXPECT_EQ(terminal->GetResult(), "win");
  }
}

// Buttons left pressed at the last close show again, released, when the terminal reopens.
TEST_F(MiniGameL10TerminalGlTest, ReopeningReleasesEveryButton) {
  // Buttons 0 and 4 stay pressed through the close; reopening clears both their hidden state and
  // the older and newer slots.
  Press({0, 4});
  game.ClickObject(terminal->FindChildByPath("border/close"));
  ASSERT_TRUE(WaitHidden(game, terminal));
  terminal->Open();
  game.Frame();
  EXPECT_TRUE(Hidden().empty());
  EXPECT_EQ(terminal->GetOlderPressed(), nullptr);
  EXPECT_EQ(terminal->GetNewerPressed(), nullptr);
  Press({kFirst, kSecond});
  EXPECT_TRUE(terminal->IsSolved());
}
