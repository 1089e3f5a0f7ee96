#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "MiniGameFixture.h"
#include "source/impl/cGameScene.h"
#include "sources/cGameConfig.h"
#include "support/PixelExpect.h"

namespace {

const char* const kMiniGames[] = {"computer", "platens", "tube", "glass"};

class SequenceMiniGamesGlTest : public cMiniGameTest {
 protected:
  void SetUp() override { LoadGameConfig(); }
};

}  // namespace

// Each ends through the border as every minigame does: close and an outside click give an empty
// result, the charged skip "win".
TEST_F(SequenceMiniGamesGlTest, CloseOutsideClickAndSkipEndEachOfThem) {
  for (const char* name : kMiniGames) {
    SCOPED_TRACE(name);
    cMiniGameForm* minigame = Open<cMiniGameForm>(name);
    ASSERT_NE(minigame, nullptr);
    EXPECT_EQ(minigame->GetName(), name);
    ExpectItEndsThroughTheBorder(minigame);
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
    cMiniGameForm* minigame = Open<cMiniGameForm>(c.name);
    ASSERT_NE(minigame, nullptr);
    game.RunFor(1.0f);
    const cRenderImage screen = SaveMiniGameScreenshot(game, std::string("SequenceMiniGamesGlTest_") + c.name);
    auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
    EXPECT_LE(MaxChannelDifference(at(512 - 360 + 10, 384), 0xFF806040u), 8) << "the rim";
    EXPECT_NE(at(c.x, c.y), at(kOutsideX, kOutsideY)) << "an object of the scene";
    minigame->SetVisible(false);
  }
}
