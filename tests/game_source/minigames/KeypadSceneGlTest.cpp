#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameL6Box.h"
#include "support/PixelExpect.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"
#include "sources/cGameConfig.h"

using namespace keypads;

namespace {

cRenderImage Shot(cHeadlessGame& game, const std::string& name) { return SaveMiniGameScreenshot(game, name); }

uint32_t At(const cRenderImage& screen, float x, float y) {
  return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y));
}

// Whether any pixel of the world rectangle differs between the two pictures.
bool Differs(const cRenderImage& a, const cRenderImage& b, float left, float bottom, float right, float top) {
  for (float y = bottom; y < top; ++y) {
    for (float x = left; x < right; ++x) {
      if (At(a, x, y) != At(b, x, y)) return true;
    }
  }
  return false;
}

}  // namespace

// Each keypad drawn through its own camera inside the border's rim (0xFF806040): its body in the
// middle, its keys in front of the body.
TEST(KeypadSceneGlTest, EachKeypadShowsItsObjectsInsideTheBorder) {
  const struct {
    const char* name;
    float keyX, keyY;
  } cases[] = {{"bag", 312, 384},       {"code_enter1", 362, 384}, {"code_enter2", 662, 384},
               {"l10_terminal", 392, 460}, {"l6_box", 512, 470},   {"terminal", 512, 470}};
  cHeadlessGame game;
  cTestPanel panel;
  LoadGameConfig();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    cMiniGameForm* minigame = OpenMiniGame(game, c.name);
    ASSERT_NE(minigame, nullptr);
    game.RunFor(0.5f);
    const cRenderImage screen = Shot(game, std::string("KeypadSceneGlTest_") + c.name);
    EXPECT_LE(MaxChannelDifference(At(screen, 512 - 360 + 10, 384), 0xFF806040u), 8) << "the rim on the left";
    EXPECT_NE(At(screen, c.keyX, c.keyY), At(screen, 50, 50)) << "a key shows";
    EXPECT_NE(At(screen, c.keyX, c.keyY), At(screen, 512 + 150, 384 - 150)) << "the key is not the body";
    minigame->SetVisible(false);
  }
}

// A held key of the box hides and shows the body behind it; typed digits show on the display.
TEST(KeypadSceneGlTest, TheBoxShowsItsHeldKeyHiddenAndItsDigits) {
  cHeadlessGame game;
  cTestPanel panel;
  LoadGameConfig();
  auto* box = OpenMiniGame<cMiniGameL6Box>(game, "l6_box");
  ASSERT_NE(box, nullptr);
  const cRenderImage before = Shot(game, "KeypadSceneGlTest_l6_box_before");
  game.ClickObject(box->FindChild("button_8"));
  game.ClickObject(box->FindChild("button_0"));
  game.PressLeftOn(box->FindChild("button_2"));
  const cRenderImage held = Shot(game, "KeypadSceneGlTest_l6_box_held");
  EXPECT_NE(At(held, 512, 470), At(before, 512, 470)) << "button_2 hides while held";
  EXPECT_EQ(At(held, 432, 350), At(before, 432, 350)) << "button_7 stays";
  EXPECT_TRUE(Differs(held, before, 455, 530, 475, 560)) << "the first place shows a digit";
  EXPECT_FALSE(Differs(held, before, 545, 530, 575, 560)) << "the fourth place stays blank";
}

// A shaft's "hitN" turns it by 36 degrees a step: after two clicks a corner of its square has
// moved off the point where it was.
TEST(KeypadSceneGlTest, AShaftShowsItsPositionByItsTurn) {
  cHeadlessGame game;
  cTestPanel panel;
  LoadGameConfig();
  cMiniGameForm* lock = OpenMiniGame(game, "code_enter1");
  ASSERT_NE(lock, nullptr);
  cGameObject* shaft = lock->FindChild("vall_1");
  const cRenderImage before = Shot(game, "KeypadSceneGlTest_code_enter1_before");
  for (int click = 0; click < 2; ++click) ASSERT_TRUE(ClickWhenIdle(game, lock, shaft));
  ASSERT_TRUE(WaitIdle(game, lock));
  const cRenderImage turned = Shot(game, "KeypadSceneGlTest_code_enter1_turned");
  const float cornerX = 362 + 44, cornerY = 384 + 44;
  EXPECT_EQ(At(before, cornerX, cornerY), At(before, 362, 384 + 40)) << "the corner lies on the shaft";
  EXPECT_NE(At(turned, cornerX, cornerY), At(before, cornerX, cornerY)) << "the corner has turned away";
  EXPECT_EQ(At(turned, 362 + 150, 384), At(before, 362 + 150, 384)) << "the next shaft stays";
}
