/*
 * Types digits on the terminal's keypad by clicking its button objects, then checks the six-place
 * display, the "correct" and "mistake" motions and the delayed win. Every test has its own
 * headless game and panel; SetUp opens the terminal, checks ten keys and kPlaces display cells,
 * and clears the sound record. Here Plays asks whether a motion is running on the terminal, not
 * how often a sound played.
 */
#include <gtest/gtest.h>

#include <string>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameTerminal.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

using namespace keypads;

namespace {

// The demo's terminal: keys "button0".."button9" are `button` objects (a click fires on the
// release); the screen's "correct" and "mistake" last 0.5 s.
class MiniGameTerminalGlTest : public testing::Test {
 protected:
  void SetUp() override {
    terminal = OpenMiniGame<cMiniGameTerminal>(game, "terminal");
    ASSERT_NE(terminal, nullptr);
    ASSERT_EQ(terminal->GetButtons().size(), 10u);
    ASSERT_EQ(terminal->GetDisplay().size(), cMiniGameTerminal::kPlaces);
    // Cleared after opening, so CountPlayed sees only the keys the test presses.
    GetSoundSet()->ClearRecord();
  }
  void Type(const std::string& digits) {
    // Each digit character is appended to "button", so '4' clicks "button4".
    for (char digit : digits) game.ClickObject(terminal->FindChild(std::string("button") + digit));
  }
  std::u16string Display() const { return DisplayText(terminal->GetDisplay()); }
  bool Plays(const std::string& motion) const { return terminal->ObjectAnimation().IsMotionPlaying(motion); }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameTerminal* terminal = nullptr;
};

}  // namespace

TEST_F(MiniGameTerminalGlTest, TheCodePlaysCorrectAndClosesWithWinAfterIt) {
  EXPECT_EQ(Display(), u"000000");
  Type("42");
  EXPECT_EQ(Display(), u"420000") << "a place not typed shows 0";
  Type("0716");
  ASSERT_TRUE(terminal->IsSolved());
  EXPECT_TRUE(Plays("correct"));
  EXPECT_EQ(Display(), u"420716");
  const float correct = terminal->ObjectAnimation().GetMotionLength("correct");
  // The delay starts at the length of "correct" when the last key is released; two frame steps
  // allow for the frames since.
  EXPECT_NEAR(terminal->GetWinDelay(), correct, 2 * cHeadlessGame::kFrameStep) << "counted down since the release";
  Type("1");
  EXPECT_EQ(terminal->GetEntry(), "420716") << "keys once solved are ignored";
  EXPECT_FALSE(Plays("mistake"));
  game.RunFor(correct);
  // After the length of "correct" has run, the terminal must leave kWorking within 0.1 s.
  ASSERT_TRUE(game.RunUntil([&] { return terminal->GetState() != cGameWindow::kWorking; }, 0.1f));
  EXPECT_EQ(terminal->GetResult(), "win");
  // Seven = six digits plus the ignored "1": the keys click even when the terminal takes no input.
  EXPECT_EQ(CountPlayed("button_click"), 7) << "the keys sound by themselves";
}

// A wrong sixth digit plays "mistake"; the digits stay shown and keys are not taken until it has
// ended, then the display returns to six "0".
TEST_F(MiniGameTerminalGlTest, AWrongCodePlaysMistakeThenClears) {
  Type("420715");
  EXPECT_FALSE(terminal->IsSolved());
  ASSERT_TRUE(Plays("mistake"));
  EXPECT_EQ(Display(), u"420715");
  Type("9");
  EXPECT_EQ(terminal->GetEntry(), "420715");
  ASSERT_TRUE(game.RunUntil([&] { return !Plays("mistake"); }, 1));
  // One more frame after "mistake" ends before the display shows zeros again.
  game.Frame();
  EXPECT_EQ(Display(), u"000000");
  EXPECT_EQ(terminal->GetEntry(), "");
  Type("420716");
  EXPECT_TRUE(terminal->IsSolved());
}

TEST_F(MiniGameTerminalGlTest, ReopeningClearsTheEntry) {
  Type("123");
  // Open on a terminal that is already open still clears the entry.
  terminal->Open();
  game.Frame();
  EXPECT_EQ(Display(), u"000000");
  EXPECT_EQ(terminal->GetEntry(), "");
}
