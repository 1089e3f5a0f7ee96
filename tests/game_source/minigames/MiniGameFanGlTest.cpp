/*
 * Plays the "fan" minigame through pointer input, pressing on the magnet and dragging it along a
 * corridor between obstacles to the key. Touching an obstacle or letting go makes the magnet glide
 * home over kGlideTime. Leaving the back puts it home at once, and leaving the border makes it
 * glide. The drags move the pointer in short steps so that collisions along the path are hit, not
 * just those at its ends. Sounds are judged by their recorded play and stop counts.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "CarryGameFixture.h"
#include "minigames/cMiniGameFan.h"
#include "support/MathExpect.h"

namespace {

// The demo's "fan": the magnet at (262, 214), the key at (762, 554), the back 212..812 x 164..604
// inside the border 152..872 x 114..654. The corridor runs along y 214 to x 762, then up.
constexpr float kMagnetX = 262, kMagnetY = 214;
constexpr float kCornerX = 762;
constexpr float kKeyY = 554;

class MiniGameFanGlTest : public cCarryGameTest {
 protected:
  void SetUp() override {
    fan = Open<cMiniGameFan>("fan");
    ASSERT_NE(fan, nullptr);
    ASSERT_NE(fan->GetMagnet(), nullptr);
  }
  // Both helpers read the translation part of a matrix; Home's z is reused below as the expected
  // depth while dragging.
  D3DXVECTOR3 Magnet() const { return Translation(fan->GetMagnet()->GetLocalMatrix()); }
  D3DXVECTOR3 Home() const { return Translation(fan->GetMagnetHome()); }
  // Steps of at most ten units from where the pointer is to the point, button held.
  void DragTo(float fromX, float fromY, float toX, float toY) {
    const float dx = toX - fromX, dy = toY - fromY;
    // The longer axis sets the count: (262, 214) to (762, 214) gives ceil(500 / 10) = 50 steps of
    // 10 units. A zero-length drag gives 0 steps and moves nothing.
    const int steps = int(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) / 10));
    for (int step = 1; step <= steps; ++step) {
      MoveTo(fromX + dx * float(step) / float(steps), fromY + dy * float(step) / float(steps));
      // Stops on the first frame the drag has ended, so the pointer rests where the magnet was let
      // go.
      if (!fan->IsDragging()) return;
    }
  }

  cMiniGameFan* fan = nullptr;
};

}  // namespace

TEST_F(MiniGameFanGlTest, ObstaclesAreTheChildrensFirstThenTheDirectOnesFromFour) {
  std::vector<std::string> names;
  for (cGameObject* obstacle : fan->GetObstacles())
    names.push_back(obstacle->GetParent()->GetName() + "/" + obstacle->GetName());
  EXPECT_EQ(names, (std::vector<std::string>{"blades/col_1", "blades/col_2", "blades/col_3", "fan/col_4",
                                             "fan/col_5"}));
}

TEST_F(MiniGameFanGlTest, TheMagnetDraggedAlongTheClearCorridorReachesTheKeyAndWins) {
  EXPECT_EQ(Plays("vents"), 1u);
  EXPECT_TRUE(fan->IsSoundPlaying("vents"));
  game.PressLeftAt(kMagnetX, kMagnetY);
  ASSERT_TRUE(fan->IsDragging());
  DragTo(kMagnetX, kMagnetY, kCornerX, kMagnetY);
  ASSERT_TRUE(fan->IsDragging()) << "the bottom of the corridor is clear";
  ExpectVectorNear(Magnet(), D3DXVECTOR3{kCornerX, kMagnetY, Home().z}, 0.5f);
  // The drag goes straight up from the corner: 554 - 214 = 340 units, so 34 steps. The win fires
  // during this drag, before the button is released.
  DragTo(kCornerX, kMagnetY, kCornerX, kKeyY);
  EXPECT_TRUE(fan->IsSolved());
  EXPECT_EQ(Plays("error"), 0u);
  EXPECT_EQ(Plays("victory"), 1u);
  EXPECT_TRUE(fan->FindChild("key_parent")->ObjectAnimation().IsMotionPlaying("key"));
  game.ReleaseLeft();
  ASSERT_TRUE(game.RunUntil([&] { return !fan->IsVisible(); }, 2));
  EXPECT_EQ(fan->GetResult(), "win");
  EXPECT_EQ(Stops("vents"), 1u);
  ExpectVectorNear(Magnet(), Home(), 0);
}

// A touch sounds "error" once and the magnet glides home over 0.3 s; letting go glides silently.
TEST_F(MiniGameFanGlTest, TouchingAnObstacleOrLettingGoGlidesTheMagnetHome) {
  const struct {
    const char* what;
    float toX, toY;
    bool letGo;
    size_t errors;
  } cases[] = {{"into the blades", 512, 384, false, 1}, {"let go in the clear", 450, 214, true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GetSoundSet()->ClearRecord();
    game.PressLeftAt(kMagnetX, kMagnetY);
    DragTo(kMagnetX, kMagnetY, c.toX, c.toY);
    if (c.letGo) {
      ASSERT_TRUE(fan->IsDragging());
      game.ReleaseLeft();
      // Waits up to 0.1 s for the glide to begin after the release.
      ASSERT_TRUE(game.RunUntil([&] { return fan->IsGliding(); }, 0.1f));
    }
    ASSERT_FALSE(fan->IsDragging());
    ASSERT_TRUE(fan->IsGliding());
    const double start = game.Time();
    const D3DXVECTOR3 from = Magnet();
    EXPECT_GT(from.x - Home().x, 50);
    EXPECT_EQ(Plays("error"), c.errors);
    // 0.125 s falls inside the 0.3 s glide, so the magnet must be partway: left of where it began
    // and still right of home.
    game.RunFor(0.125f);
    EXPECT_LT(Magnet().x, from.x);
    EXPECT_GT(Magnet().x, Home().x);
    ASSERT_TRUE(game.RunUntil([&] { return !fan->IsGliding(); }, 0.5f));
    EXPECT_NEAR(game.Time() - start, cMiniGameFan::kGlideTime, 2 * cHeadlessGame::kFrameStep);
    ExpectVectorNear(Magnet(), Home(), 0);
    EXPECT_EQ(Plays("error"), c.errors);
    // The blade case still holds the button, so it is released here and the next press starts
    // fresh.
    if (!c.letGo) game.ReleaseLeft();
  }
  EXPECT_FALSE(fan->IsSolved());
}

// Out of the back but inside the border the magnet is home at once; out of the border it glides.
TEST_F(MiniGameFanGlTest, LeavingTheBackPutsTheMagnetHomeAtOnceAndLeavingTheBorderGlides) {
  const struct {
    const char* what;
    float x, y;
    bool glides;
  } cases[] = {{"beside the back", 190, 300, false}, {"beyond the border", 100, 300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GetSoundSet()->ClearRecord();
    game.PressLeftAt(kMagnetX, kMagnetY);
    // The drag first reaches (400, 300), inside the back, so it is live before the jump out.
    DragTo(kMagnetX, kMagnetY, 400, 300);
    ASSERT_TRUE(fan->IsDragging());
    // This is one jump rather than a DragTo. (190, 300) lies between the border's left edge at 152
    // and the back's at 212; (100, 300) lies beyond the border.
    MoveTo(c.x, c.y);
    EXPECT_FALSE(fan->IsDragging());
    EXPECT_EQ(fan->IsGliding(), c.glides);
    if (!c.glides) ExpectVectorNear(Magnet(), Home(), 0);
    EXPECT_EQ(Plays("error"), 0u);
    game.ReleaseLeft();
    ASSERT_TRUE(game.RunUntil([&] { return !fan->IsGliding(); }, 0.5f));
    ExpectVectorNear(Magnet(), Home(), 0);
  }
}

TEST_F(MiniGameFanGlTest, APressOffTheMagnetDragsNothing) {
  // A press 40 units right of the magnet's position picks nothing up.
  game.PressLeftAt(kMagnetX + 40, kMagnetY);
  EXPECT_FALSE(fan->IsDragging());
  MoveTo(kMagnetX + 100, kMagnetY);
  ExpectVectorNear(Magnet(), Home(), 0);
}

// Skipped while the magnet still glides home, the fan falls silent and the magnet is home for good.
TEST_F(MiniGameFanGlTest, SkipSilencesTheFanAndLeavesTheMagnetHome) {
  // Skip works only once charged, so the test waits for that before starting a glide.
  ASSERT_TRUE(game.RunUntil([&] { return fan->IsSkipReady(); }, 2));
  game.PressLeftAt(kMagnetX, kMagnetY);
  DragTo(kMagnetX, kMagnetY, 450, kMagnetY);
  game.ReleaseLeft();
  ASSERT_TRUE(fan->IsGliding());
  game.ClickObject(fan->FindChildByPath("border/skip"));
  ASSERT_TRUE(game.RunUntil([&] { return !fan->IsVisible(); }, 2));
  EXPECT_EQ(fan->GetResult(), "win");
  EXPECT_EQ(Stops("vents"), 1u);
  EXPECT_FALSE(fan->IsSoundPlaying("vents"));
  ExpectVectorNear(Magnet(), Home(), 0);
  // Reopening shows the skip left the magnet home for good and starts "vents" again. The record
  // was not cleared, hence two plays.
  fan->Open();
  game.Frame();
  ExpectVectorNear(Magnet(), Home(), 0);
  EXPECT_EQ(Plays("vents"), 2u);
}
