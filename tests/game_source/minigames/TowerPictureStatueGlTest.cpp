#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniGameFixture.h"
#include "minigames/cMiniGameStatue.h"
#include "sources/cGameConfig.h"
#include "support/cMiniGameHost.h"

namespace {

const char* const kMiniGames[] = {"tower", "picture", "statue"};

class TowerPictureStatueGlTest : public cMiniGameTest {
 protected:
  void SetUp() override { LoadGameConfig(); }
};

}  // namespace

// Each ends through the border as every minigame does: close and an outside click after the
// guard give an empty result, the charged skip "win".
TEST_F(TowerPictureStatueGlTest, CloseOutsideClickAndSkipEndEachOfThem) {
  for (const char* name : kMiniGames) {
    SCOPED_TRACE(name);
    ExpectItEndsThroughTheBorder(name);
  }
}

// Drawn through their own camera a second into play: the rim of the border, and an object of the
// scene where the demo puts it.
TEST_F(TowerPictureStatueGlTest, EachShowsItsSceneInsideTheBorder) {
  const struct {
    const char* name;
    float x, y;  // a point on one of its objects
  } cases[] = {{"tower", 512, 524}, {"picture", 582, 384}, {"statue", 512, 330}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSceneInsideTheBorder(c.name, c.x, c.y, "TowerPictureStatueGlTest_");
  }
}

// Opened by a location's "game" command and solved, the statue's "win" takes the scenario's "win"
// branch.
TEST_F(TowerPictureStatueGlTest, TheStatueSolvedInAScenarioTakesItsWinBranch) {
  cMiniGameHost host(game, "statue");
  auto* statue = dynamic_cast<cMiniGameStatue*>(host.MiniGame());
  ASSERT_NE(statue, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return statue->GetState() == cGameWindow::kWorking; }, 2));
  std::vector<std::string> parts(cMiniGameStatue::kFeathers.begin(), cMiniGameStatue::kFeathers.end());
  parts.push_back(cMiniGameStatue::kHead);
  parts.insert(parts.end(), cMiniGameStatue::kArms.begin(), cMiniGameStatue::kArms.end());
  for (const std::string& part : parts) {
    for (int click = 0; click < 2; ++click) {
      ASSERT_TRUE(WaitIdle(statue));
      ClickAt(statue->GetBody()->FindChildRecursive(part));
    }
  }
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 4));
  EXPECT_EQ(host.Result(), "win");
}
