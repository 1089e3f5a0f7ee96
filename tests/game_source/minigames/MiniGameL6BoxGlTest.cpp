#include <gtest/gtest.h>

#include <string>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameL6Box.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

using namespace keypads;

namespace {

class MiniGameL6BoxGlTest : public testing::Test {
 protected:
  void SetUp() override {
    box = OpenMiniGame<cMiniGameL6Box>(game, "l6_box");
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(box->GetButtons().size(), 12u);
    ASSERT_EQ(box->GetDisplay().size(), cMiniGameL6Box::kPlaces);
    GetSoundSet()->ClearRecord();
  }
  // Each character a key: a digit or "p" / "o" for "button_p" / "button_on".
  void Type(const std::string& keys) {
    for (char key : keys) {
      const std::string name = key == 'p' ? "button_p" : key == 'o' ? "button_on" : std::string("button_") + key;
      game.ClickObject(box->FindChild(name));
    }
  }
  std::u16string Display() const { return DisplayText(box->GetDisplay()); }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameL6Box* box = nullptr;
};

}  // namespace

TEST_F(MiniGameL6BoxGlTest, TheCodeAsTheFirstFourDigitsSolvesOnTheFourthPress) {
  EXPECT_EQ(Display(), u"    ");
  Type("806");
  EXPECT_EQ(Display(), u"806 ");
  EXPECT_FALSE(box->IsSolved());
  Type("4");
  ASSERT_TRUE(box->IsSolved());
  EXPECT_EQ(Display(), u"8064");
  const double solvedAt = game.Time();
  Type("1");
  EXPECT_EQ(Display(), u"8064") << "keys once solved are ignored";
  ASSERT_TRUE(game.RunUntil([&] { return box->GetState() != cGameWindow::kWorking; }, 2));
  // The solving press came two frames before the click ended.
  EXPECT_NEAR(game.Time() - solvedAt, cMiniGameL6Box::kWinDelay - 2 * cHeadlessGame::kFrameStep,
              2 * cHeadlessGame::kFrameStep);
  EXPECT_EQ(box->GetResult(), "win");
  EXPECT_EQ(CountPlayed("button_click"), 4);
}

// Four wrong digits stay shown; the fifth clears the entry and is not kept. Only a whole entry
// counts: the code typed after a wrong digit, without the clearing press, does not match.
TEST_F(MiniGameL6BoxGlTest, WrongEntriesStayUntilTheFifthDigitClearsThem) {
  const struct {
    const char* keys;
    std::u16string shown;
  } cases[] = {{"1234", u"1234"}, {"12345", u"    "}, {"18064", u"    "}, {"123458", u"8   "},
               {"12345806", u"806 "}, {"po8p", u"8   "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    box->Open();
    game.Frame();
    Type(c.keys);
    EXPECT_EQ(Display(), c.shown);
    EXPECT_FALSE(box->IsSolved());
  }
  box->Open();
  game.Frame();
  Type("12345p8064");
  EXPECT_TRUE(box->IsSolved()) << "after the clearing press the code counts again";
}

// A key hides while the mouse button is down on it; "button_p" and "button_on" only move and sound.
TEST_F(MiniGameL6BoxGlTest, AKeyHidesWhileHeld) {
  for (const char* name : {"button_7", "button_p", "button_on"}) {
    SCOPED_TRACE(name);
    cGameObject* key = box->FindChild(name);
    game.PressLeftOn(key);
    game.RunFor(0.25f);
    EXPECT_FALSE(key->IsVisible());
    EXPECT_EQ(box->GetHeldButton(), key);
    game.ReleaseLeft();
    EXPECT_TRUE(key->IsVisible());
    EXPECT_EQ(box->GetHeldButton(), nullptr);
  }
  EXPECT_EQ(box->GetEntry(), "7");
  EXPECT_EQ(CountPlayed("button_click"), 3);
}

TEST_F(MiniGameL6BoxGlTest, ReopeningClearsTheEntryAndShowsEveryKey) {
  Type("12");
  box->FindChild("button_5")->SetVisible(false);
  box->Open();
  game.Frame();
  EXPECT_EQ(Display(), u"    ");
  EXPECT_EQ(box->GetEntry(), "");
  for (cGameObject* key : box->GetButtons()) EXPECT_TRUE(key->IsVisible()) << key->GetName();
}
