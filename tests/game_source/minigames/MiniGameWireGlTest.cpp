#include <gtest/gtest.h>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameWire.h"
#include "source/impl/cGameScene.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

namespace {

// The demo's "wire": each "hit<N>" on the cutter lasts 0.5 s, each "break<N>" on the wire 0.25 s,
// "complete" 0.25 s once the 1 s charge has run. Clicks go inside the border, away from the wire.
class MiniGameWireGlTest : public testing::Test {
 protected:
  void SetUp() override {
    wire = dynamic_cast<cMiniGameWire*>(CreateMiniGame("wire", game.Scene().GetDefaultCamera()));
    ASSERT_NE(wire, nullptr);
    game.Frame();
    wire->Open();
    game.Frame();
  }
  bool WaitIdle() {
    return game.RunUntil([&] { return !wire->IsAnimating(); }, 3);
  }
  void Snip() { game.Click(300, 200); }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameWire* wire = nullptr;
};

}  // namespace

TEST_F(MiniGameWireGlTest, ThreeSnipsSolveAndCloseWithWinOneSecondLater) {
  for (int cut = 1; cut <= cMiniGameWire::kCuts; ++cut) {
    SCOPED_TRACE(cut);
    ASSERT_TRUE(WaitIdle());
    Snip();
    EXPECT_EQ(wire->GetCutCount(), cut);
    cGameObject* piece = wire->FindChild("wire");
    ASSERT_TRUE(game.RunUntil([&] { return piece->ObjectAnimation().IsMotionPlaying("break" + std::to_string(cut)); },
                              1));
  }
  EXPECT_FALSE(wire->IsSolved()) << "the last snip still plays";
  ASSERT_TRUE(game.RunUntil([&] { return wire->IsSolved(); }, 2));
  EXPECT_FALSE(wire->IsAnimating());
  const double solvedAt = game.Time();
  ASSERT_TRUE(game.RunUntil([&] { return wire->GetState() != cGameWindow::kWorking; }, 2));
  EXPECT_NEAR(game.Time() - solvedAt, cMiniGameWire::kWinDelay, 2 * cHeadlessGame::kFrameStep);
  EXPECT_EQ(wire->GetResult(), "win");
}

TEST_F(MiniGameWireGlTest, ClicksDuringASnipAreIgnoredAndReopeningStartsAgain) {
  ASSERT_TRUE(WaitIdle());
  Snip();
  ASSERT_TRUE(wire->IsAnimating());
  Snip();
  EXPECT_EQ(wire->GetCutCount(), 1);
  ASSERT_TRUE(WaitIdle());
  Snip();
  EXPECT_EQ(wire->GetCutCount(), 2);
  wire->Open();
  EXPECT_EQ(wire->GetCutCount(), 0);
}

// The wire breaks halfway through the snip (0.25 s into "hit1"), whenever it comes: the skip
// charge, sought beside it during the first second, has no say.
TEST_F(MiniGameWireGlTest, TheWireBreaksHalfwayThroughTheSnipWhileTheSkipCharges) {
  const struct {
    const char* when;
    float afterOpen;
  } cases[] = {{"at once", 0}, {"with the charge past its half", 0.6f}};
  cGameObject* cutter = wire->FindChild("cutter");
  cGameObject* piece = wire->FindChild("wire");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    wire->Open();
    game.Frame();
    game.RunFor(c.afterOpen);
    ASSERT_FALSE(wire->IsSkipReady());
    ASSERT_FALSE(wire->IsAnimating());
    Snip();
    ASSERT_TRUE(cutter->ObjectAnimation().IsMotionPlaying("hit1"));
    ASSERT_TRUE(game.RunUntil([&] { return piece->ObjectAnimation().IsMotionPlaying("break1"); }, 1));
    EXPECT_NEAR(cutter->ObjectAnimation().GetMaxCurrentTime(), 0.25, 2 * cHeadlessGame::kFrameStep);
  }
}
