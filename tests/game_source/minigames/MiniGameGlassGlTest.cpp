/*
 * Drives cMiniGameGlass through a headless game and checks its rules. Pieces must be broken stage
 * by stage, and each click plays that stage's break motion and the crash sound. The hovered
 * current stage darkens, and reopening resets the stage and the shading. A scene without pieces
 * for a stage can only be skipped, and solving from a scenario takes its win branch. ClickPiece
 * waits for idle before clicking, because input is refused while a break plays.
 */
#include <gtest/gtest.h>

#include <string>

#include "minigames/cMiniGameGlass.h"
#include "SequenceMiniGameFixture.h"
#include "support/cMiniGameHost.h"

namespace {

// The demo's "glass": stage k is the pair "piece_k_a", "piece_k_b" (property ring "k"), fading
// out with "brake<k>" in 0.25 s; "start" shows every piece again.
class MiniGameGlassGlTest : public cSequenceMiniGameFixture<cMiniGameGlass> {
 protected:
  void SetUp() override { Create("glass"); }

  cGameObject* Piece(int32_t stage, char part = 'a') const {
    // Stage numbers here count from 1 to match the piece names, so Piece(3, 'b') finds
    // "piece_3_b".
    return minigame->FindChild("piece_" + std::to_string(stage) + "_" + part);
  }
  void ClickPiece(int32_t stage, char part = 'a') {
    // A failed ASSERT only returns from this helper, so no click is made if the minigame never
    // goes idle.
    ASSERT_TRUE(WaitIdle());
    game.ClickObject(Piece(stage, part));
  }
  void HoverPiece(cGameObject* piece) {
    // Bounds are refreshed first so that the centre is taken from the piece's current world box.
    piece->UpdateWorldBounds();
    const D3DXVECTOR3 centre = GetBoxCenter(piece->GetWorldBox());
    Hover(centre.x, centre.y);
  }
  void Hover(float x, float y) {
    game.MoveMouse(x, y);
    // Two frames run after the move so that the checks see the result of the pointer update.
    game.Frame();
    game.Frame();
  }
  // Reads the red channel of the stage's first piece, where 1 means not darkened; GetStagePieces
  // is zero-based, so ShadeOf(1) reads index 0.
  float ShadeOf(int32_t stage) const { return minigame->GetStagePieces(stage - 1).front()->GetColor().r; }
};

}  // namespace

TEST_F(MiniGameGlassGlTest, NineStagesClickedInTurnSolveAndCloseWithWinOneSecondLater) {
  for (int32_t stage = 1; stage <= cMiniGameGlass::kStages; ++stage) {
    SCOPED_TRACE(stage);
    ASSERT_EQ(minigame->GetStagePieces(stage - 1).size(), 2u);
    // Clearing the sound record for each stage makes Played count only this click's crash.
    GetSoundSet()->ClearRecord();
    // Odd stages click part 'b' and even stages click 'a', so either piece of a pair breaks its
    // stage.
    ClickPiece(stage, stage % 2 == 0 ? 'a' : 'b');
    EXPECT_EQ(minigame->GetStage(), stage);
    // The break motion is checked on part 'a' even after 'b' was clicked, so the whole pair breaks
    // together.
    EXPECT_TRUE(Piece(stage, 'a')->ObjectAnimation().IsMotionPlaying("brake" + std::to_string(stage)));
    EXPECT_EQ(Played("glass_crash"), 1);
  }
  // IsSolved turns true only after the last break ends and one more frame runs input.
  EXPECT_FALSE(minigame->IsSolved()) << "the last break still plays";
  ASSERT_TRUE(WaitIdle());
  game.Frame();
  EXPECT_TRUE(minigame->IsSolved()) << "on the next input pass";
  const double solvedAt = game.Time();
  ASSERT_TRUE(game.RunUntil([&] { return minigame->GetState() != cGameWindow::kWorking; }, 2));
  // Closing comes kWinDelay after solving, within two frame steps.
  EXPECT_NEAR(game.Time() - solvedAt, cMiniGameGlass::kWinDelay, 2 * cHeadlessGame::kFrameStep);
  EXPECT_EQ(minigame->GetResult(), "win");
}

TEST_F(MiniGameGlassGlTest, OnlyTheCurrentStageTakesClicksAndOnlyOnceTheLastBreakHasEnded) {
  // Clicking stage 2 before stage 1 is ignored, so the stage stays 0.
  ClickPiece(2);
  EXPECT_EQ(minigame->GetStage(), 0) << "a later stage";
  ClickPiece(1);
  ASSERT_EQ(minigame->GetStage(), 1);
  // Clicks without WaitIdle, so the click lands while stage 1 still breaks.
  game.ClickObject(Piece(2));
  EXPECT_EQ(minigame->GetStage(), 1) << "during the break";
  ClickPiece(1, 'b');
  EXPECT_EQ(minigame->GetStage(), 1) << "a broken stage";
  ClickPiece(2, 'b');
  EXPECT_EQ(minigame->GetStage(), 2);
}

TEST_F(MiniGameGlassGlTest, HoveringTheCurrentStageDarkensItsPiecesAndReopeningResets) {
  ASSERT_TRUE(WaitIdle());
  HoverPiece(Piece(2));
  EXPECT_FALSE(minigame->IsHovered()) << "not the current stage";
  EXPECT_FLOAT_EQ(ShadeOf(2), 1);
  HoverPiece(Piece(1, 'b'));
  EXPECT_TRUE(minigame->IsHovered());
  for (cGameObject* piece : minigame->GetStagePieces(0)) {
    EXPECT_FLOAT_EQ(piece->GetColor().r, cMiniGameGlass::kHoverShade);
    EXPECT_FLOAT_EQ(piece->GetColor().a, 1);
  }
  // This point is off every piece, so the hover clears and stage 1's shade returns to 1.
  Hover(200, 600);
  EXPECT_FALSE(minigame->IsHovered());
  EXPECT_FLOAT_EQ(ShadeOf(1), 1);

  // After stage 1 breaks, stage 2 becomes current and darkens on hover; Open then resets the stage
  // to 0 and the shade to 1.
  ClickPiece(1);
  ASSERT_TRUE(WaitIdle());
  HoverPiece(Piece(2));
  ASSERT_FLOAT_EQ(ShadeOf(2), cMiniGameGlass::kHoverShade);
  Open();
  EXPECT_EQ(minigame->GetStage(), 0);
  EXPECT_FLOAT_EQ(ShadeOf(2), 1);
  ASSERT_TRUE(WaitIdle());
  EXPECT_FLOAT_EQ(Piece(1)->GetColor().a, 1) << "the broken stage shows again";
}

// Without pieces for a stage the pane can be broken no further: only the skip button ends it.
TEST_F(MiniGameGlassGlTest, AStageWithoutPiecesLeavesOnlyTheSkip) {
  // Only stages 1 and 3 get a piece, and only one each, so stage 2 has no pieces.
  std::string pieces;
  for (int32_t stage : {1, 3}) {
    pieces += "<geometry name=\"piece_" + std::to_string(stage) + "\" ring=\"" + std::to_string(stage) +
              "\" model=\"sequence_minigames.glass_" + std::to_string(stage) + "\" local=\"1 0 0 0 1 0 0 0 1 " +
              std::to_string(200 * stage) + " 384 0\"/>";
  }
  game.AddSceneResource("glass",
                        "<geometry name=\"border\" model=\"minigames.frame\" local=\"1 0 0 0 1 0 0 0 1 512 384 0\">"
                        "<button name=\"skip\" model=\"buttons.skip\" local=\"1 0 0 0 1 0 0 0 1 -280 -232 -1\"/>"
                        "</geometry>" + pieces);
  // Replaces the fixture's minigame with one built from this scene.
  minigame = dynamic_cast<cMiniGameGlass*>(CreateMiniGame("glass", game.Scene().GetDefaultCamera()));
  ASSERT_NE(minigame, nullptr);
  EXPECT_TRUE(minigame->GetStagePieces(1).empty());
  Open();
  game.ClickObject("piece_1");
  ASSERT_EQ(minigame->GetStage(), 1);
  // Stage 3 takes no clicks because the empty stage 2 can never be broken.
  for (int click = 0; click < 3; ++click) game.ClickObject(minigame->FindChild("piece_3"));
  EXPECT_EQ(minigame->GetStage(), 1);
  EXPECT_FALSE(minigame->IsSolved());
  // The skip button takes clicks only once IsSkipReady holds, and skipping still gives "win".
  ASSERT_TRUE(game.RunUntil([&] { return minigame->IsSkipReady(); }, 2));
  game.ClickObject(minigame->FindChildByPath("border/skip"));
  ASSERT_TRUE(WaitClosed());
  EXPECT_EQ(minigame->GetResult(), "win");
}

// Opened by a scenario's "game" command, the solved pane sends the scenario down its "win" branch.
TEST(MiniGameGlassScenarioGlTest, SolvingItTakesTheScenariosWinBranch) {
  cHeadlessGame game;
  cTestPanel panel;
  // The host runs a scenario whose "game" command opens "glass".
  cMiniGameHost host(game, "glass");
  ASSERT_TRUE(game.RunUntil([&] { return host.MiniGame() != nullptr && host.MiniGame()->IsVisible(); }, 1));
  auto* glass = dynamic_cast<cMiniGameGlass*>(host.MiniGame());
  ASSERT_NE(glass, nullptr);
  EXPECT_EQ(glass->GetParent(), host.Location());
  for (int32_t stage = 0; stage < cMiniGameGlass::kStages; ++stage) {
    // Waits out each break before clicking, since a busy pane ignores clicks; the stage index is
    // zero-based here.
    ASSERT_TRUE(game.RunUntil([&] { return !glass->IsAnimating(); }, 2));
    game.ClickObject(glass->GetStagePieces(stage).front());
    ASSERT_EQ(glass->GetStage(), stage + 1);
  }
  EXPECT_FALSE(host.IsFinished());
  // The host finishes only after the win delay, not at the moment the last stage is clicked.
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 3));
  EXPECT_EQ(host.Result(), "win");
  EXPECT_EQ(glass->GetResult(), "win");
}
