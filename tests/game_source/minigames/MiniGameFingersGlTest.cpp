/*
 * Plays the "fingers" minigame: a click picks up one of four pieces, the pointer carries it, and a
 * press puts it down. Putting a piece on its own slot lights the slot, plays "bip" and takes the
 * piece out of play at its starting spot. A wrong slot sounds "error", and empty space just drops
 * the piece back. The puzzle counts as solved in the update after the fourth placement, and
 * reopening brings every piece back into play.
 */
#include "CarryGameFixture.h"
#include "minigames/cMiniGameFingers.h"
#include "support/MathExpect.h"

namespace {

// The demo's "fingers": slots "red_1".."red_4" in a row at y 480, the pieces in another order in
// a row at y 270; the space between the rows is empty.
constexpr float kEmptyX = 512, kEmptyY = 370;

class MiniGameFingersGlTest : public cCarryGameTest {
 protected:
  void SetUp() override {
    fingers = Open<cMiniGameFingers>("fingers");
    ASSERT_NE(fingers, nullptr);
    ASSERT_EQ(fingers->GetPieces().size(), 4u);
    ASSERT_EQ(fingers->GetSlots().size(), 4u);
  }
  // Piece k belongs in Slot k, even though the two rows show them in different screen orders.
  cGameObject* Piece(size_t k) const { return fingers->GetPieces()[k]; }
  cGameObject* Slot(size_t k) const { return fingers->GetSlots()[k]; }
  // Picks the piece up and puts it on the slot; the put-down is the last frame's input.
  void Carry(size_t piece, cGameObject* target) {
    game.ClickObject(Piece(piece));
    ASSERT_EQ(fingers->GetHeldPiece(), Piece(piece));
    const D3DXVECTOR3 to = Centre(target);
    // The pointer is brought over the slot's centre before the press, and the button is left held
    // for the caller to release.
    MoveTo(to.x, to.y);
    game.PressLeftAt(to.x, to.y);
  }

  cMiniGameFingers* fingers = nullptr;
};

}  // namespace

TEST_F(MiniGameFingersGlTest, AHeldPieceFollowsThePointerByItsCentre) {
  const D3DXVECTOR3 from = Translation(Piece(0)->GetWorldMatrix());
  game.ClickObject(Piece(0));
  MoveTo(600, 360);
  // The piece's centre sits under the pointer and keeps its own depth.
  ExpectVectorNear(Translation(Piece(0)->GetWorldMatrix()), D3DXVECTOR3{600, 360, from.z}, 0.5f);
  MoveTo(kEmptyX, kEmptyY);
  game.PressLeftAt(kEmptyX, kEmptyY);
  game.ReleaseLeft();
  EXPECT_EQ(fingers->GetHeldPiece(), nullptr);
  // Dropped in empty space, the piece returns to where it was picked up.
  ExpectVectorNear(Translation(Piece(0)->GetWorldMatrix()), from, 0.001f);
}

TEST_F(MiniGameFingersGlTest, EachPieceInItsOwnSlotLightsItUpAndTheUpdateAfterTheLastSolves) {
  for (size_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const D3DXVECTOR3 from = Translation(Piece(k)->GetWorldMatrix());
    GetSoundSet()->ClearRecord();
    Carry(k, Slot(k));
    EXPECT_TRUE(Slot(k)->ObjectAnimation().IsMotionPlaying("fadeon"));
    EXPECT_FALSE(Piece(k)->IsEnabled());
    EXPECT_FLOAT_EQ(Piece(k)->GetColor().a, cMiniGameFingers::kPlacedAlpha);
    // A placed piece goes back to its starting spot, disabled and faded; only the slot shows where
    // it went.
    ExpectVectorNear(Translation(Piece(k)->GetWorldMatrix()), from, 0.001f);
    EXPECT_EQ(Plays("bip"), 1u);
    // After piece k, 3 - k pieces remain: 3, 2, 1, then 0.
    EXPECT_EQ(fingers->GetRemaining(), int32_t(3 - k));
    EXPECT_EQ(fingers->IsSolved(), k == 3) << "solved in the update of the last placement's frame";
    game.ReleaseLeft();
  }
  EXPECT_EQ(Plays("victory"), 1u);
  EXPECT_EQ(fingers->GetResult(), "win");
  ASSERT_TRUE(game.RunUntil([&] { return !fingers->IsVisible(); }, 2));
  EXPECT_EQ(fingers->GetResult(), "win");
}

TEST_F(MiniGameFingersGlTest, AWrongSlotSoundsAnErrorAndEmptySpaceNothingAndThePieceStaysInPlay) {
  const struct {
    const char* what;
    float x, y;
    size_t errors;
  } cases[] = {{"the slot of the third piece", 572, 480, 1}, {"empty space", kEmptyX, kEmptyY, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const D3DXVECTOR3 from = Translation(Piece(0)->GetWorldMatrix());
    GetSoundSet()->ClearRecord();
    game.ClickObject(Piece(0));
    MoveTo(c.x, c.y);
    game.PressLeftAt(c.x, c.y);
    EXPECT_EQ(fingers->GetHeldPiece(), nullptr);
    EXPECT_EQ(Plays("error"), c.errors);
    EXPECT_EQ(Plays("bip"), 0u);
    ExpectVectorNear(Translation(Piece(0)->GetWorldMatrix()), from, 0.001f);
    EXPECT_TRUE(Piece(0)->IsEnabled());
    EXPECT_EQ(fingers->GetRemaining(), 4);
    game.ReleaseLeft();
  }
  EXPECT_FALSE(fingers->IsSolved());
}

// A placed piece is out of play; reopening brings every piece back, the lit slot stays lit.
TEST_F(MiniGameFingersGlTest, PlacedPiecesCannotBeTakenAgainUntilReopened) {
  Carry(1, Slot(1));
  game.ReleaseLeft();
  game.ClickObject(Piece(1));
  EXPECT_EQ(fingers->GetHeldPiece(), nullptr);
  // Waits for the slot's lighting to finish so the alpha read below is the settled value.
  ASSERT_TRUE(game.RunUntil([&] { return !Slot(1)->ObjectAnimation().IsMotionPlaying("fadeon"); }, 1));
  fingers->Open();
  game.Frame();
  EXPECT_EQ(fingers->GetRemaining(), 4);
  for (cGameObject* piece : fingers->GetPieces()) {
    EXPECT_TRUE(piece->IsEnabled());
    EXPECT_FLOAT_EQ(piece->GetColor().a, 1);
  }
  // Reopening resets the pieces but not the slots: slot 1 stays fully lit, while slot 0, never
  // filled, stays dim.
  EXPECT_FLOAT_EQ(Slot(1)->GetColor().a, 1) << "\"fadeon\" is not rewound";
  EXPECT_LT(Slot(0)->GetColor().a, 1);
  game.ClickObject(Piece(1));
  EXPECT_EQ(fingers->GetHeldPiece(), Piece(1));
}
