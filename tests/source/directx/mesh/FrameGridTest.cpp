#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "source/directx/mesh/FrameGrid.h"

TEST(FrameGridTest, FrameIsTheRoundedPointOfTheMotionInsideTheGrid) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float first, last, fraction;
    uint32_t frameCount;
    int32_t frame;
  } cases[] = {
      {0, 7, 0.5f, 8, 4},     // 4.0
      {0, 7, 0.45f, 8, 3},    // 3.65
      {0, 7, 0.5f / 7, 8, 1},  // exactly n + 0.5 rounds up
      {0, 8, 1.0f, 8, 7},     // the last frame is the grid's last
      {0, 7, 0.0f, 8, 0},     {2, 6, 0.0f, 8, 2},  // no length: the first frame
      {0, 7, 1.0f, 0, 0},     // a grid without frames
      {-5, -5, 0.0f, 8, 0},   {0, 3e9f, 1.0f, 8, 7},  {nan, 7, 0.5f, 8, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FrameAtFraction(c.first, c.last, c.fraction, c.frameCount), c.frame)
        << c.first << ".." << c.last << " at " << c.fraction << " of " << c.frameCount;
  }
}

TEST(FrameGridTest, CellsRunRowByRowFromTheTopLeft) {
  const GSceneFrameGrid grid{0.25f, 0.5f, 8, 4};
  struct Case {
    int32_t frame;
    float u, v;
  } cases[] = {{0, 0, 0}, {3, 0.75f, 0}, {4, 0, 0.5f}, {5, 0.25f, 0.5f}, {7, 0.75f, 0.5f}};
  for (const Case& c : cases) {
    const D3DXVECTOR2 offset = FrameCellOffset(grid, c.frame);
    EXPECT_FLOAT_EQ(offset.x, c.u) << c.frame;
    EXPECT_FLOAT_EQ(offset.y, c.v) << c.frame;
  }
  // A damaged grid without columns reads as one column.
  const D3DXVECTOR2 column = FrameCellOffset({0.25f, 0.5f, 8, 0}, 3);
  EXPECT_FLOAT_EQ(column.x, 0.0f);
  EXPECT_FLOAT_EQ(column.y, 1.5f);
}
