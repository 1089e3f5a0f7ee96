/*
 * Drives the computer minigame in a headless game that draws every frame, and checks the reveal
 * sweep, solving with the password, wrong picks filling the history rows, a new deal after a loss,
 * and the likeness score. The helpers pass each wait through Render, because a word gets a
 * clickable box only once a frame has been drawn. The tests rely on the phase order: revealing,
 * then picking, then found or lost. After a loss the phase returns to revealing with a fresh deal.
 * The same fixture state serves every helper: the minigame and the game clock.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "minigames/cMiniGameComputer.h"
#include "source/core/StringUtils.h"
#include "source/impl/cGameText.h"
#include "source/impl/cGameButtonText.h"
#include "sources/cGameConfig.h"
#include "SequenceMiniGameFixture.h"

namespace {

// The demo's "computer": 21 words (button_text over a 120 x 24 box) in three columns, three
// history rows, "success" and "failure" 0.5 s on the screen. A word has a box to click only once a
// frame has been drawn, so the waits here draw every frame.
class MiniGameComputerGlTest : public cSequenceMiniGameFixture<cMiniGameComputer> {
 protected:
  void SetUp() override {
    LoadGameConfig();
    Create("computer", 7);
  }
  // Each step renders before testing the condition, so any word clicked after the wait already has
  // a box; the tests assert the returned value true, so a timeout fails the test.
  bool DrawUntil(const std::function<bool()>& condition, float timeout) {
    return game.RunUntil(
        [&] {
          game.Render();
          return condition();
        },
        timeout);
  }
  // An ASSERT in this void helper returns only from the helper; the extra Render draws one frame
  // in the picking phase before the caller clicks.
  void WaitForPicking() {
    ASSERT_TRUE(DrawUntil([&] { return minigame->GetPhase() == cMiniGameComputer::kPicking; }, 3));
    game.Render();
  }
  // Gives words.size() when the password is absent, which the callers' ASSERT_LT against
  // kPasswordChoices then rejects.
  size_t PasswordIndex() const {
    const auto& words = minigame->GetWordTexts();
    return size_t(std::find(words.begin(), words.end(), minigame->GetPassword()) - words.begin());
  }
  cGameObject* Word(size_t index) const { return minigame->GetWordObjects()[index]; }
  void Pick(size_t index) {
    game.ClickObject(Word(index));
    game.Render();
  }
  std::u16string TextOf(const std::string& name) const {
    auto* text = dynamic_cast<cGameText*>(minigame->FindChild(name));
    // A missing or non-text child yields "<missing>", so the comparison fails with a readable
    // value instead of a null dereference.
    return text != nullptr ? text->TextModel().GetText() : u"<missing>";
  }
  std::u16string WordTextOf(size_t index) const {
    return dynamic_cast<cGameButtonText*>(Word(index))->TextModel().GetText();
  }
};

}  // namespace

TEST_F(MiniGameComputerGlTest, ClicksDuringTheSweepHitDisabledWordsThenThePasswordSolves) {
  ASSERT_EQ(minigame->GetWordObjects().size(), size_t(cMiniGameComputer::kWordCount));
  const size_t password = PasswordIndex();
  ASSERT_LT(password, size_t(cMiniGameComputer::kPasswordChoices));
  EXPECT_EQ(WordTextOf(password), minigame->GetPassword());
  EXPECT_EQ(TextOf("attempts_number"), u"4");
  // Draws a frame so the password word has a box, letting the next click reach it during the
  // sweep.
  game.Render();
  Pick(password);
  EXPECT_EQ(minigame->GetPhase(), cMiniGameComputer::kRevealing);
  // A click during the sweep hits a disabled word, so no attempt is spent.
  EXPECT_EQ(minigame->GetAttempts(), cMiniGameComputer::kAttempts);
  EXPECT_TRUE(Word(password)->IsVisible());

  WaitForPicking();
  // The clock starts at zero, so picking begins about kRevealSeconds after the deal.
  EXPECT_NEAR(game.Time(), cMiniGameComputer::kRevealSeconds, 0.1);
  for (cGameObject* word : minigame->GetWordObjects()) EXPECT_EQ(word->GetString("anim_text"), "true") << word->GetName();
  // Clears the record so that Played counts only the sounds of the next pick.
  GetSoundSet()->ClearRecord();
  Pick(password);
  EXPECT_EQ(minigame->GetPhase(), cMiniGameComputer::kFound);
  EXPECT_FALSE(Word(password)->IsVisible());
  EXPECT_TRUE(minigame->FindChild("screen")->ObjectAnimation().IsMotionPlaying("success"));
  EXPECT_EQ(Played("bip"), 1);
  // Solving waits for the 0.5 s success animation, which is why the following wait allows 2 s.
  EXPECT_FALSE(minigame->IsSolved()) << "success still plays";
  ASSERT_TRUE(DrawUntil([&] { return minigame->IsSolved(); }, 2));
  EXPECT_EQ(Played("victory"), 1);
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(minigame->GetResult(), "win");
}

TEST_F(MiniGameComputerGlTest, WrongPicksFillTheHistoryAndTheFourthDealsAgainAfterTheFailure) {
  WaitForPicking();
  const std::u16string password = minigame->GetPassword();
  const auto firstDeal = minigame->GetWordTexts();
  std::vector<size_t> wrong;
  // Takes the first four indices that are not the password, e.g. 0, 1, 3 and 4 if the password
  // sits at 2.
  for (size_t index = 0; wrong.size() < 4; ++index) {
    if (index != PasswordIndex()) wrong.push_back(index);
  }
  GetSoundSet()->ClearRecord();
  for (size_t row = 0; row < 3; ++row) {
    SCOPED_TRACE(row);
    const std::u16string picked = firstDeal[wrong[row]];
    Pick(wrong[row]);
    EXPECT_FALSE(Word(wrong[row])->IsVisible());
    // Attempts start at 4, so rows 0, 1 and 2 leave 3, 2 and 1.
    EXPECT_EQ(minigame->GetAttempts(), int32_t(3 - row));
    EXPECT_EQ(TextOf("attempts_number"), ToWide(std::to_string(3 - row)));
    const std::string number = std::to_string(row + 1);
    EXPECT_EQ(TextOf("word_select" + number), picked);
    // The row shows the likeness over the password length; PEPPER picked against PAPER would show
    // "4/5".
    EXPECT_EQ(TextOf("symbols" + number), ToWide(std::to_string(cMiniGameComputer::Likeness(picked, password)) + "/" +
                                                  std::to_string(password.size())));
    EXPECT_TRUE(minigame->FindChild("symbols_text" + number)->IsVisible());
    EXPECT_EQ(Played("bip"), long(row + 1));
  }
  // The fourth wrong pick ends the round with no fourth history row, so the counter stays at "1".
  Pick(wrong[3]);
  EXPECT_EQ(minigame->GetPhase(), cMiniGameComputer::kLost);
  EXPECT_EQ(TextOf("attempts_number"), u"1") << "the last wrong pick fills no row";
  EXPECT_TRUE(minigame->FindChild("screen")->ObjectAnimation().IsMotionPlaying("failure"));
  EXPECT_EQ(Played("error"), 1);
  Pick(PasswordIndex());
  EXPECT_EQ(minigame->GetPhase(), cMiniGameComputer::kLost) << "the words are disabled";

  // After the failure animation, a new deal restarts the sweep with full attempts, an empty
  // history, and visible but disabled words.
  ASSERT_TRUE(DrawUntil([&] { return minigame->GetPhase() == cMiniGameComputer::kRevealing; }, 2));
  EXPECT_NE(minigame->GetWordTexts(), firstDeal);
  EXPECT_EQ(minigame->GetAttempts(), cMiniGameComputer::kAttempts);
  EXPECT_EQ(TextOf("attempts_number"), u"4");
  for (const char* number : {"1", "2", "3"}) {
    EXPECT_EQ(TextOf(std::string("symbols") + number), u"");
    EXPECT_EQ(TextOf(std::string("word_select") + number), u"");
    EXPECT_FALSE(minigame->FindChild(std::string("symbols_text") + number)->IsVisible());
  }
  for (cGameObject* word : minigame->GetWordObjects()) {
    EXPECT_TRUE(word->IsVisible());
    EXPECT_FALSE(word->IsEnabled()) << "until the sweep has run";
  }
}

// Every deal: 21 different words of the pool, the password one of the first twenty.
TEST_F(MiniGameComputerGlTest, ThePasswordIsNeverTheTwentyFirstWord) {
  std::set<size_t> places;
  // Reopening with 300 seeds must reach every password place below kPasswordChoices and never one
  // beyond it.
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    game.SeedRandom(seed);
    minigame->Open();
    const auto& words = minigame->GetWordTexts();
    ASSERT_EQ(std::set<std::u16string>(words.begin(), words.end()).size(), words.size()) << seed;
    for (const auto& word : words) ASSERT_FALSE(word.empty()) << seed;
    const size_t place = PasswordIndex();
    ASSERT_LT(place, size_t(cMiniGameComputer::kPasswordChoices)) << seed;
    places.insert(place);
  }
  EXPECT_EQ(places.size(), size_t(cMiniGameComputer::kPasswordChoices));
}

// An exact match scores -1. Otherwise each password letter is matched at most once, so LETTERS
// against LETTER gives 6 and an empty word gives 0.
TEST_F(MiniGameComputerGlTest, LikenessCountsEachLetterOfThePasswordOnce) {
  const struct {
    const char16_t* word;
    const char16_t* password;
    int32_t likeness;
  } cases[] = {
      {u"LETTER", u"LETTER", -1},  {u"PEPPER", u"PAPER", 4}, {u"BALLOON", u"SPOON", 3},
      {u"LOOKOUT", u"MOTOR", 3},   {u"ABC", u"XYZ", 0},     {u"LETTERS", u"LETTER", 6},
      {u"", u"LETTER", 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cMiniGameComputer::Likeness(c.word, c.password), c.likeness) << ToUtf8(c.word) << " " << ToUtf8(c.password);
  }
}
