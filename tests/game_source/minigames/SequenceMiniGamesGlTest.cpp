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
    ExpectItEndsThroughTheBorder(name);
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
    ExpectSceneInsideTheBorder(c.name, c.x, c.y, "SequenceMiniGamesGlTest_");
  }
}
