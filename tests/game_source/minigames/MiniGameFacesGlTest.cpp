#include <gtest/gtest.h>

#include <cstring>

#include "BoardGameFixture.h"
#include "minigames/cMiniGameFaces.h"
#include "source/core/MathUtils.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/mesh/cMeshSubset.h"
#include "source/impl/cGraphicsModel.h"

namespace {

// The row each head ends on in an eight-queens arrangement; head 3 stays on row 7.
constexpr int32_t kSolutionRows[cMiniGameFaces::kSize] = {0, 6, 4, 7, 1, 3, 5, 2};

class MiniGameFacesGlTest : public cBoardGameTest {
 protected:
  void SetUp() override {
    faces = Open<cMiniGameFaces>("faces");
    ASSERT_NE(faces, nullptr);
    ASSERT_EQ(faces->GetHeads().size(), size_t(cMiniGameFaces::kSize));
  }
  float TextureOffset(int32_t head) const {
    return faces->GetHeads()[size_t(head)]->GetModel()->GetMeshInstance()->GetSubsets()[0].GetTextureOffset().x;
  }
  // Click the head, click the point, let the glide end.
  void Move(int32_t head, int32_t row, int32_t column) {
    ClickAt(faces->GetHeads()[size_t(head)]);
    ASSERT_EQ(faces->GetLiftedHead(), faces->GetHeads()[size_t(head)]);
    ClickAt(faces->GetPoint(row, column));
    ASSERT_EQ(faces->GetMovingHead(), faces->GetHeads()[size_t(head)]);
    ASSERT_TRUE(game.RunUntil([&] { return faces->GetMovingHead() == nullptr; }, 1));
  }
  // Between the points of two rows and two columns: no head, no point.
  void ClickEmptySpace() {
    const D3DXVECTOR3 a = Centre(faces->GetPoint(3, 3)), b = Centre(faces->GetPoint(4, 4));
    game.Click((a.x + b.x) / 2, (a.y + b.y) / 2);
  }

  cMiniGameFaces* faces = nullptr;
};

}  // namespace

// Each head sees its neighbours in the row and no further: 2 x 7 conflicts, not one per pair.
TEST_F(MiniGameFacesGlTest, AtTheStartEveryHeadIsAttackedAlongRowSeven) {
  for (int32_t head = 0; head < cMiniGameFaces::kSize; ++head) {
    SCOPED_TRACE(head);
    EXPECT_EQ(faces->GetCell(7, head), head + 1);
    EXPECT_EQ(TextureOffset(head), cMiniGameFaces::kAttackedOffset);
    EXPECT_TRUE(faces->GetPoint(7, head)->IsVisible());
    EXPECT_FALSE(faces->GetPoint(6, head)->IsVisible());
    if (head > 0) {
      EXPECT_TRUE(faces->GetRay(70 + head - 1, 70 + head)->IsVisible());
    }
  }
  EXPECT_EQ(faces->GetConflictCount(), 14);
  EXPECT_FALSE(faces->GetRay(60, 70)->IsVisible());
  EXPECT_FALSE(faces->GetRay(61, 70)->IsVisible());
  EXPECT_EQ(faces->GetRay(70, 71), faces->GetRay(71, 70)) << "a ray is found under either key order";
}

TEST_F(MiniGameFacesGlTest, AnEightQueensArrangementMakesEveryHeadSafeAndWins) {
  for (int32_t head = 0; head < cMiniGameFaces::kSize; ++head) {
    SCOPED_TRACE(head);
    if (kSolutionRows[head] == cMiniGameFaces::kStartRow) continue;
    EXPECT_FALSE(faces->IsSolved());
    Move(head, kSolutionRows[head], head);
    EXPECT_EQ(faces->GetCell(kSolutionRows[head], head), head + 1);
  }
  SaveScreenshot("MiniGameFacesGlTest_solved");
  EXPECT_TRUE(faces->IsSolved());
  EXPECT_EQ(faces->GetConflictCount(), 0);
  for (int32_t head = 0; head < cMiniGameFaces::kSize; ++head) EXPECT_EQ(TextureOffset(head), cMiniGameFaces::kSafeOffset);
  EXPECT_EQ(Plays("stone_take"), long(cMiniGameFaces::kSize - 1));
  EXPECT_EQ(Plays("victory"), 1u);
  ASSERT_TRUE(game.RunUntil([&] { return faces->GetState() != cGameWindow::kWorking; }, 3));
  EXPECT_EQ(faces->GetResult(), "win");
}

// The head glides 0.2 s to the point's place, keeping how it sat on its start point.
TEST_F(MiniGameFacesGlTest, AMoveGlidesTheHeadToThePointInAFifthOfASecond) {
  cGameObject* head = faces->GetHeads()[2];
  const D3DXVECTOR3 offset =
      Vec3Subtract(Translation(head->GetWorldMatrix()), Translation(faces->GetPoint(7, 2)->GetWorldMatrix()));
  ClickAt(head);
  // The glide starts with the press, in the second of the click's frames.
  const double start = game.Time();
  ClickAt(faces->GetPoint(2, 2));
  ASSERT_TRUE(game.RunUntil([&] { return faces->GetMovingHead() == nullptr; }, 1));
  EXPECT_NEAR(game.Time() - start, cMiniGameFaces::kGlideTime, 2 * cHeadlessGame::kFrameStep);
  const D3DXVECTOR3 placed =
      Vec3Subtract(Translation(head->GetWorldMatrix()), Translation(faces->GetPoint(2, 2)->GetWorldMatrix()));
  EXPECT_NEAR(placed.x, offset.x, 0.01f);
  EXPECT_NEAR(placed.y, offset.y, 0.01f);
  EXPECT_NEAR(placed.z, offset.z, 0.01f);
  EXPECT_FLOAT_EQ(head->GetWorldMatrix()._11, 1) << "no longer raised";
}

// A head looks along a line only as far as the first head there: head 0 moved to (0, 0) meets
// head 7 at the far end of its diagonal; the heads of row 7 see their neighbours, no further.
TEST_F(MiniGameFacesGlTest, AHeadSeesOnlyTheFirstHeadInEachDirection) {
  Move(0, 0, 0);
  // Head 0 on (0, 0): the diagonal down to (7, 7) meets head 7 first; nothing else on its lines.
  EXPECT_TRUE(faces->GetRay(0, 11)->IsVisible());
  EXPECT_TRUE(faces->GetRay(66, 77)->IsVisible());
  EXPECT_FALSE(faces->GetRay(0, 10)->IsVisible()) << "its column is empty below";
  // Row 7 now holds heads 1..7: six neighbour pairs seen both ways, and the diagonal both ways.
  EXPECT_EQ(faces->GetConflictCount(), 14);
  EXPECT_FALSE(faces->GetPoint(7, 0)->IsVisible());
}

TEST_F(MiniGameFacesGlTest, ClicksOnEmptySpaceAndDuringAGlide) {
  cGameObject* head = faces->GetHeads()[4];
  const D3DXMATRIX before = head->GetWorldMatrix();
  ClickEmptySpace();
  EXPECT_EQ(faces->GetLiftedHead(), nullptr) << "nothing lifted: nothing happens";
  EXPECT_EQ(faces->GetMovingHead(), nullptr);

  ClickAt(head);
  ASSERT_EQ(faces->GetLiftedHead(), head);
  EXPECT_NEAR(head->GetWorldMatrix()._11, cMiniGameFaces::kLiftScale, 1e-5f) << "raised";
  ClickEmptySpace();
  EXPECT_EQ(faces->GetLiftedHead(), nullptr) << "put back";
  EXPECT_EQ(faces->GetMovingHead(), nullptr);
  EXPECT_EQ(faces->GetCell(7, 4), 5);
  EXPECT_EQ(std::memcmp(&before, &head->GetWorldMatrix(), sizeof before), 0);

  ClickAt(head);
  ClickAt(faces->GetPoint(3, 4));
  ASSERT_EQ(faces->GetMovingHead(), head);
  ClickAt(faces->GetHeads()[5]);
  EXPECT_EQ(faces->GetLiftedHead(), nullptr) << "a click during the glide is ignored";
  ASSERT_TRUE(game.RunUntil([&] { return faces->GetMovingHead() == nullptr; }, 1));
  EXPECT_EQ(Plays("stone_take"), 1u);
}

TEST_F(MiniGameFacesGlTest, ReopeningPutsEveryHeadBackOnRowSeven) {
  Move(5, 2, 5);
  faces->Open();
  for (int32_t head = 0; head < cMiniGameFaces::kSize; ++head) EXPECT_EQ(faces->GetCell(7, head), head + 1);
  EXPECT_EQ(faces->GetCell(2, 5), 0);
  const D3DXVECTOR3 onStart = Translation(faces->GetHeads()[5]->GetWorldMatrix());
  EXPECT_NEAR(onStart.x, Centre(faces->GetPoint(7, 5)).x, 0.01f);
  EXPECT_EQ(faces->GetConflictCount(), 14);
}
