#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "MiniGameFixture.h"
#include "minigames/cMiniGamePicture.h"
#include "platform/input/KeyCodes.h"

namespace {

constexpr int32_t kRings = cMiniGamePicture::kRings;

std::string PlaceName(int32_t ring, int32_t place) {
  return "dummy_" + std::to_string(ring + 1) + "_" + std::to_string(place);
}

class MiniGamePictureGlTest : public cMiniGameTest {
 protected:
  void SetUp() override {
    picture = Open<cMiniGamePicture>("picture");
    ASSERT_NE(picture, nullptr);
    ASSERT_TRUE(WaitIdle(picture));
  }
  // Piece n (from 1) of ring 0..2.
  cGameObject* Piece(int32_t ring, int32_t n) const { return picture->GetPieces(ring)[size_t(n - 1)]; }
  cGameObject* Place(int32_t ring, int32_t n) const { return picture->GetPlaces(ring)[size_t(n - 1)]; }
  // The piece lying on place n of the ring; null when none does.
  cGameObject* PieceOn(int32_t ring, int32_t place) const {
    for (cGameObject* piece : picture->GetPieces(ring)) {
      if (picture->PlaceOf(piece, ring) == PlaceName(ring, place)) return piece;
    }
    return nullptr;
  }
  // Clicks as a player makes them: once the flights (and the places' way back) have ended.
  void ClickWhenQuiet(cGameObject* object) {
    ASSERT_TRUE(Settle());
    ClickAt(object);
  }
  bool Settle() {
    return game.RunUntil([&] { return picture->GetSecond() == nullptr && !picture->IsAnimating(); }, 3);
  }
  void Swap(cGameObject* first, cGameObject* second) {
    ClickWhenQuiet(first);
    ASSERT_EQ(picture->GetSelected(), first);
    ClickAt(second);
    ASSERT_EQ(picture->GetSecond(), second);
    ASSERT_TRUE(Settle());
  }
  static void Shift(cGameObject* piece, float dx) {
    D3DXMATRIX world = piece->GetWorldMatrix();
    world._41 += dx;
    piece->SetWorldMatrix(world);
    RefreshTransforms(piece);
  }
  static bool IsWhite(cGameObject* piece) { return piece->GetColor().r == 1 && piece->GetColor().g == 1; }

  cMiniGamePicture* picture = nullptr;
};

}  // namespace

// The selected piece rides its place's "fly_to_" + the other place's number, the other piece the
// other way; the pieces stay where they landed and the places go home.
TEST_F(MiniGamePictureGlTest, ASwapFliesBothPiecesThroughTheirPlacesMotions) {
  cGameObject* first = Piece(0, 1);  // lies on place 3
  cGameObject* second = PieceOn(0, 1);
  ASSERT_EQ(picture->PlaceOf(first, 0), PlaceName(0, 3));
  const D3DXVECTOR3 homeOfPlace1 = Centre(Place(0, 1)), homeOfPlace3 = Centre(Place(0, 3));
  ClickWhenQuiet(first);
  EXPECT_EQ(picture->GetSelected(), first);
  EXPECT_FLOAT_EQ(first->GetColor().r, cMiniGamePicture::kSelectedShade);
  ClickAt(second);
  EXPECT_EQ(first->GetParent(), Place(0, 3));
  EXPECT_EQ(second->GetParent(), Place(0, 1));
  EXPECT_TRUE(Place(0, 3)->ObjectAnimation().IsMotionPlaying("fly_to_1"));
  EXPECT_TRUE(Place(0, 1)->ObjectAnimation().IsMotionPlaying("fly_to_3"));
  EXPECT_TRUE(IsWhite(first));
  EXPECT_EQ(Plays("wood_take"), 1);

  ClickAt(Piece(1, 1));
  EXPECT_EQ(picture->GetSelected(), first) << "a click during the flight is dropped";
  ASSERT_TRUE(Settle());
  EXPECT_EQ(picture->PlaceOf(first, 0), PlaceName(0, 1));
  EXPECT_EQ(picture->PlaceOf(second, 0), PlaceName(0, 3));
  EXPECT_EQ(first->GetParent(), picture);
  EXPECT_EQ(second->GetParent(), picture);
  EXPECT_NEAR(Centre(Place(0, 1)).x, homeOfPlace1.x, 0.01f);
  EXPECT_NEAR(Centre(Place(0, 3)).x, homeOfPlace3.x, 0.01f);
  EXPECT_EQ(picture->GetSelected(), nullptr);
}

// A second click on a piece of another ring or on nothing only drops the selection.
TEST_F(MiniGamePictureGlTest, AClickOnAnotherRingOrEmptySpaceOnlyDeselects) {
  const struct {
    const char* what;
    std::function<void()> click;
  } cases[] = {{"another ring's piece", [&] { ClickAt(Piece(1, 1)); }},
               {"empty space in the middle", [&] { game.Click(512, 384); }}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClickWhenQuiet(Piece(0, 1));
    ASSERT_EQ(picture->GetSelected(), Piece(0, 1));
    c.click();
    EXPECT_EQ(picture->GetSelected(), nullptr);
    EXPECT_EQ(picture->GetSecond(), nullptr);
    EXPECT_TRUE(IsWhite(Piece(0, 1)));
    EXPECT_FALSE(picture->IsAnimating());
  }
  EXPECT_EQ(Plays("wood_take"), 0);
  EXPECT_EQ(picture->PlaceOf(Piece(0, 1), 0), PlaceName(0, 3));
}

// Selection sort per ring: the piece that belongs on place n, then the piece lying there. One
// piece, home from the start, is pushed 11 off its place: the picture stays unsolved, F5 or not,
// until it is back within 10.
TEST_F(MiniGamePictureGlTest, SortingEveryRingCompletesThePictureWithinReachOfThePlaces) {
  cGameObject* pushed = Piece(1, 4);
  ASSERT_EQ(picture->PlaceOf(pushed, 1), PlaceName(1, 4));
  Shift(pushed, 11);
  for (int32_t ring = 0; ring < kRings; ++ring) {
    for (int32_t n = 1; n <= int32_t(picture->GetPieces(ring).size()); ++n) {
      SCOPED_TRACE(PlaceName(ring, n));
      if (Piece(ring, n) == pushed) continue;
      cGameObject* lying = PieceOn(ring, n);
      ASSERT_NE(lying, nullptr);
      if (lying == Piece(ring, n)) continue;
      Swap(Piece(ring, n), lying);
      EXPECT_EQ(picture->PlaceOf(Piece(ring, n), ring), PlaceName(ring, n));
    }
  }
  game.KeyPress(DIK_F5);
  game.RunFor(0.25f);
  EXPECT_FALSE(picture->IsSolved()) << "one piece lies 11 from its place";
  EXPECT_EQ(Plays("victory"), 0);
  Shift(pushed, -2);
  game.KeyPress(DIK_F5);
  EXPECT_TRUE(picture->IsSolved());
  SaveScreenshot("MiniGamePictureGlTest_solved");
  EXPECT_EQ(Plays("victory"), 1);
  ASSERT_TRUE(WaitClosed(picture));
  EXPECT_EQ(picture->GetResult(), "win");
}

// A piece off every place is handed to no place and its partner's place plays "fly_to_0", which
// it lacks: nothing moves, and the swap ends at once rather than locking the game.
TEST_F(MiniGamePictureGlTest, ASwapWithAPieceOffEveryPlaceEndsAtOnce) {
  cGameObject* off = Piece(0, 1);
  Shift(off, -60);
  ASSERT_EQ(picture->PlaceOf(off, 0), "");
  cGameObject* other = PieceOn(0, 1);
  const D3DXVECTOR3 offAt = Centre(off), otherAt = Centre(other);
  ClickWhenQuiet(off);
  ASSERT_EQ(picture->GetSelected(), off);
  ClickAt(other);
  EXPECT_EQ(off->GetParent(), picture);
  EXPECT_FALSE(Place(0, 1)->ObjectAnimation().IsMotionPlaying("fly_to_0"));
  ASSERT_TRUE(Settle());
  EXPECT_EQ(picture->GetSelected(), nullptr);
  EXPECT_NEAR(Centre(off).x, offAt.x, 0.01f);
  EXPECT_NEAR(Centre(other).x, otherAt.x, 0.01f);
  EXPECT_EQ(other->GetParent(), picture);
  ClickWhenQuiet(Piece(1, 1));
  EXPECT_EQ(picture->GetSelected(), Piece(1, 1)) << "the game takes clicks again";
}

// Reopening keeps the pieces where the finished swaps left them, but closing in the middle of a
// flight takes that swap back: both pieces lie on their own places again, under the minigame,
// nothing selected, the places hidden.
TEST_F(MiniGamePictureGlTest, ReopeningKeepsFinishedSwapsAndTakesBackAClosedOne) {
  cGameObject* done = Piece(2, 1);
  Swap(done, PieceOn(2, 1));
  cGameObject* first = Piece(0, 1);
  cGameObject* second = PieceOn(0, 1);
  ClickWhenQuiet(first);
  ClickAt(second);
  ASSERT_EQ(picture->GetSecond(), second);
  ClickAt(picture->FindChildByPath("border/close"));
  ASSERT_TRUE(WaitClosed(picture));
  Reopen(picture);
  EXPECT_EQ(picture->GetSelected(), nullptr);
  EXPECT_EQ(picture->GetSecond(), nullptr);
  EXPECT_EQ(first->GetParent(), picture);
  EXPECT_EQ(second->GetParent(), picture);
  EXPECT_EQ(picture->PlaceOf(first, 0), PlaceName(0, 3));
  EXPECT_EQ(picture->PlaceOf(second, 0), PlaceName(0, 1));
  EXPECT_EQ(picture->PlaceOf(done, 2), PlaceName(2, 1));
  for (int32_t ring = 0; ring < kRings; ++ring) {
    for (cGameObject* place : picture->GetPlaces(ring)) EXPECT_TRUE(place->IsHidden()) << place->GetName();
  }
  Swap(first, second);
  EXPECT_EQ(picture->PlaceOf(first, 0), PlaceName(0, 1));
}
