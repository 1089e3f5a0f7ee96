#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "BoardGameFixture.h"
#include "minigames/cMiniGamePeriscope.h"
#include "source/impl/cGameCamera.h"
#include "support/cMiniGameHost.h"

namespace {

using cCell = cMiniGamePeriscope::cCell;

// The button that moves from one cell to its neighbour.
const char* ButtonFor(const cCell& from, const cCell& to) {
  if (to.row > from.row) return "button_up";
  if (to.row < from.row) return "button_down";
  return to.column > from.column ? "button_right" : "button_left";
}

bool SignalPlays(cMiniGameForm* periscope, const std::string& motion) {
  return periscope->FindChild("signal")->ObjectAnimation().IsCurrentMotion(motion);
}

class MiniGamePeriscopeGlTest : public cBoardGameTest {
 protected:
  void SetUp() override {
    periscope = Open<cMiniGamePeriscope>("periscope");
    ASSERT_NE(periscope, nullptr);
  }
  // Once nothing in the minigame moves, as a player's click would come.
  void Press(cMiniGamePeriscope* target, const std::string& button) {
    ASSERT_TRUE(game.RunUntil([&] { return !target->IsAnimating() && !target->IsPending(); }, 3));
    ClickAt(target->FindChild(button));
  }
  void FollowRoute(cMiniGamePeriscope* target, int32_t fromStep, int32_t toStep) {
    for (int32_t step = fromStep + 1; step <= toStep; ++step) {
      SCOPED_TRACE(step);
      Press(target, ButtonFor(cMiniGamePeriscope::kRoute[size_t(step - 1)], cMiniGamePeriscope::kRoute[size_t(step)]));
      ASSERT_EQ(target->GetStepCount(), step);
      ASSERT_FALSE(target->IsOffRoute());
    }
  }
  D3DXVECTOR3 ViewAt() const { return Translation(periscope->GetView()->GetWorldMatrix()); }

  cMiniGamePeriscope* periscope = nullptr;
};

}  // namespace

TEST(MiniGamePeriscopeRouteTest, TheRouteStepsOneCellAtATimeInsideTheGridWithoutRepeats) {
  const auto& route = cMiniGamePeriscope::kRoute;
  EXPECT_EQ(route[0], (cCell{0, 0}));
  for (size_t step = 1; step < route.size(); ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(std::abs(route[step].row - route[step - 1].row) + std::abs(route[step].column - route[step - 1].column), 1);
    EXPECT_TRUE(route[step].row >= 0 && route[step].row < cMiniGamePeriscope::kRows);
    EXPECT_TRUE(route[step].column >= 0 && route[step].column < cMiniGamePeriscope::kColumns);
    for (size_t earlier = 0; earlier < step; ++earlier) EXPECT_FALSE(route[earlier] == route[step]);
  }
}

TEST_F(MiniGamePeriscopeGlTest, FollowingTheRouteToTheGoalSolves) {
  FollowRoute(periscope, 0, cMiniGamePeriscope::kLastStep - 1);
  EXPECT_TRUE(periscope->FindChildByPath("esb/window")->IsVisible());
  FollowRoute(periscope, cMiniGamePeriscope::kLastStep - 1, cMiniGamePeriscope::kLastStep);
  EXPECT_FALSE(periscope->FindChildByPath("esb/window")->IsVisible());
  game.Frame();
  EXPECT_TRUE(periscope->IsSolved());
  const D3DXVECTOR3 goal = ViewAt();
  const D3DXVECTOR3 home = Translation(periscope->GetHomeMatrix());
  EXPECT_NEAR(goal.x, home.x - 5 * cMiniGamePeriscope::kCellSize, 0.01f);
  EXPECT_NEAR(goal.y, home.y, 0.01f);
  EXPECT_EQ(Plays("moving9loc"), long(cMiniGamePeriscope::kLastStep));
  // Once solved the buttons rest: a step during the jingle would count past the route.
  ClickAt(periscope->FindChild("button_down"));
  EXPECT_EQ(periscope->GetStepCount(), cMiniGamePeriscope::kLastStep);
  EXPECT_EQ(periscope->GetPosition(), cMiniGamePeriscope::kRoute.back());
  SaveScreenshot("MiniGamePeriscopeGlTest_goal");
  ASSERT_TRUE(game.RunUntil([&] { return periscope->GetState() != cGameWindow::kWorking; }, 3));
  EXPECT_EQ(periscope->GetResult(), "win");
}

// A wrong step shows red once and is not counted; back on the last route cell the lamp turns
// green and the count goes on.
TEST_F(MiniGamePeriscopeGlTest, AWrongStepShowsRedOnceAndSteppingBackShowsGreen) {
  FollowRoute(periscope, 0, 2);
  Press(periscope, "button_right");
  EXPECT_TRUE(periscope->IsOffRoute());
  EXPECT_EQ(periscope->GetStepCount(), 2);
  EXPECT_TRUE(SignalPlays(periscope, "red"));
  Press(periscope, "button_up");
  EXPECT_EQ(periscope->GetStepCount(), 2) << "wrong steps beyond the first are not counted";
  EXPECT_TRUE(SignalPlays(periscope, "red"));
  Press(periscope, "button_down");
  Press(periscope, "button_left");
  EXPECT_FALSE(periscope->IsOffRoute());
  EXPECT_TRUE(SignalPlays(periscope, "green"));
  EXPECT_EQ(periscope->GetStepCount(), 2);
  FollowRoute(periscope, 2, 4);
}

TEST_F(MiniGamePeriscopeGlTest, MovesOffTheGridAndPressesDuringAMoveAreIgnored) {
  const struct {
    const char* button;
  } edges[] = {{"button_left"}, {"button_down"}};
  for (const auto& edge : edges) {
    SCOPED_TRACE(edge.button);
    Press(periscope, edge.button);
    EXPECT_EQ(periscope->GetPosition(), (cCell{0, 0}));
    EXPECT_FALSE(periscope->IsPending());
  }
  EXPECT_EQ(Plays("moving9loc"), 0u);
  Press(periscope, "button_up");
  ASSERT_TRUE(periscope->IsPending());
  ClickAt(periscope->FindChild("button_up"));
  EXPECT_EQ(periscope->GetPosition(), (cCell{1, 0})) << "the move still plays";
}

// Reaching the goal cell by another way leaves the count short of the route's end.
TEST_F(MiniGamePeriscopeGlTest, ReachingTheGoalAnotherWayDoesNotSolve) {
  for (int step = 0; step < 5; ++step) Press(periscope, "button_right");
  ASSERT_EQ(periscope->GetPosition(), cMiniGamePeriscope::kRoute.back());
  game.RunFor(0.5f);
  EXPECT_FALSE(periscope->IsSolved());
  EXPECT_TRUE(periscope->FindChildByPath("esb/window")->IsVisible());
}

// The centre button restarts the route and flies the view home at 2000 units a second.
TEST_F(MiniGamePeriscopeGlTest, TheCentreButtonRestartsAndFliesTheViewHome) {
  FollowRoute(periscope, 0, 4);
  Press(periscope, "button_up");
  ASSERT_TRUE(periscope->IsOffRoute());
  ASSERT_TRUE(game.RunUntil([&] { return !periscope->IsAnimating() && !periscope->IsPending(); }, 3));
  const D3DXVECTOR3 home = Translation(periscope->GetHomeMatrix());
  const D3DXVECTOR3 from = ViewAt();
  const float distance = std::hypot(home.x - from.x, home.y - from.y);
  ClickAt(periscope->FindChild("button_center"));
  ASSERT_TRUE(periscope->IsReturning());
  EXPECT_EQ(periscope->GetStepCount(), 0);
  EXPECT_EQ(periscope->GetPosition(), (cCell{0, 0}));
  EXPECT_FALSE(periscope->IsOffRoute());
  EXPECT_TRUE(SignalPlays(periscope, "green"));
  const double start = game.Time();
  ASSERT_TRUE(game.RunUntil([&] { return !periscope->IsReturning(); }, 2));
  EXPECT_NEAR(game.Time() - start, distance * cMiniGamePeriscope::kReturnSecondsPerUnit, 3 * cHeadlessGame::kFrameStep);
  EXPECT_NEAR(ViewAt().x, home.x, 0.01f);
  EXPECT_NEAR(ViewAt().y, home.y, 0.01f);
  FollowRoute(periscope, 0, 3);
}

TEST_F(MiniGamePeriscopeGlTest, ReopeningStartsTheRouteAgainAtHome) {
  FollowRoute(periscope, 0, 3);
  periscope->Open();
  EXPECT_EQ(periscope->GetStepCount(), 0);
  EXPECT_EQ(periscope->GetPosition(), (cCell{0, 0}));
  EXPECT_NEAR(ViewAt().y, Translation(periscope->GetHomeMatrix()).y, 0.01f);
  EXPECT_TRUE(periscope->FindChildByPath("esb/window")->IsVisible());
  FollowRoute(periscope, 0, 1);
}

// The scope clips the minigame's drawing; the camera keeps the box through its updates.
TEST_F(MiniGamePeriscopeGlTest, TheScopesBoxClipsTheMiniGameAndSurvivesUpdates) {
  game.RunFor(0.5f);
  const cCamera& camera = periscope->GetMiniGameCamera()->GetCamera();
  EXPECT_TRUE(camera.IsScissorEnabled());
  const cAABB& clip = camera.GetClipBox();
  const D3DXVECTOR3 scope = Centre(periscope->FindChild("scope"));
  EXPECT_NEAR(clip.min.x, scope.x - 280, 0.5f);
  EXPECT_NEAR(clip.max.y, scope.y + 220, 0.5f);
  SaveScreenshot("MiniGamePeriscopeGlTest_start");
}

// Opened through a scenario's game command, which places the minigame after the location built
// it; each test starts once it works.
class MiniGamePeriscopeHostGlTest : public testing::Test {
 protected:
  void SetUp() override {
    periscope = dynamic_cast<cMiniGamePeriscope*>(host.MiniGame());
    ASSERT_NE(periscope, nullptr);
    ASSERT_TRUE(game.RunUntil([&] { return periscope->GetState() == cGameWindow::kWorking; }, 2));
  }
  // Once nothing in the minigame moves, as a player's click would come.
  void Press(const char* button) {
    ASSERT_TRUE(game.RunUntil([&] { return !periscope->IsAnimating() && !periscope->IsPending(); }, 3));
    game.ClickObject(periscope->FindChild(button));
  }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameHost host{game, "periscope"};
  cMiniGamePeriscope* periscope = nullptr;
};

// The route solved, the result takes the scenario's "win" branch.
TEST_F(MiniGamePeriscopeHostGlTest, ASolvedPeriscopeTakesTheScenariosWinBranch) {
  for (int32_t step = 1; step <= cMiniGamePeriscope::kLastStep; ++step) {
    ASSERT_NO_FATAL_FAILURE(
        Press(ButtonFor(cMiniGamePeriscope::kRoute[size_t(step - 1)], cMiniGamePeriscope::kRoute[size_t(step)])));
  }
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 3));
  EXPECT_EQ(host.Result(), "win");
}

// The view still lies where the demo's scene puts it in the minigame (662, 734, 10), in front of
// the backing, at opening and once flown home, wherever the game command placed the minigame.
TEST_F(MiniGamePeriscopeHostGlTest, TheViewStaysInItsPlaceInTheMiniGameWhereverTheGamePlacesIt) {
  const D3DXVECTOR3 placed = {662, 734, 10};
  const auto translation = [](const D3DXMATRIX& matrix) { return D3DXVECTOR3{matrix._41, matrix._42, matrix._43}; };
  const auto expectAtItsPlace = [&](const char* when) {
    RefreshTransforms(periscope);
    const D3DXVECTOR3 form = translation(periscope->GetWorldMatrix());
    const D3DXVECTOR3 view = translation(periscope->GetView()->GetWorldMatrix());
    EXPECT_NEAR(view.x, form.x + placed.x, 0.01f) << when;
    EXPECT_NEAR(view.y, form.y + placed.y, 0.01f) << when;
    EXPECT_NEAR(view.z, form.z + placed.z, 0.01f) << when;
    EXPECT_LT(view.z, translation(periscope->FindChild("backing")->GetWorldMatrix()).z) << when;
  };
  expectAtItsPlace("opened");
  ASSERT_NO_FATAL_FAILURE(Press("button_up"));
  ASSERT_NO_FATAL_FAILURE(Press("button_center"));
  ASSERT_TRUE(game.RunUntil([&] { return !periscope->IsReturning(); }, 3));
  expectAtItsPlace("flown home");
}
