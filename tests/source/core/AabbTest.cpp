/*
 * Checks the axis-aligned box: growth of an empty box by merging, the fixed order of its eight
 * corners, bounding a transformed box, and the ray and segment tests against the unit box from -1
 * to 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "source/core/cAABB.h"
#include "support/MathExpect.h"

namespace {
cAABB Box(D3DXVECTOR3 min, D3DXVECTOR3 max) {
  cAABB box;
  box.SetFromPoints(min, max);
  return box;
}

const cAABB kUnitBox = Box({-1, -1, -1}, {1, 1, 1});
}  // namespace

TEST(AabbTest, EmptyBoxTakesTheShapeOfWhatIsMergedIn) {
  cAABB box;
  // A fresh box starts inside out, min at the largest float and max at its negative, so the first
  // Merge takes the other box's shape.
  EXPECT_EQ(box.min.x, 3.4028235e38f);
  EXPECT_EQ(box.max.z, -3.4028235e38f);
  // SetFromPoints sorts each axis: (1,2,3) and (-1,5,0) give min (-1,2,0) and max (1,5,3).
  box.Merge(Box({1, 2, 3}, {-1, 5, 0}));
  ExpectVectorNear(box.min, {-1, 2, 0}, 0);
  ExpectVectorNear(box.max, {1, 5, 3}, 0);
  box.Merge(Box({0, 0, 0}, {0.5f, 0.5f, 4}));
  ExpectVectorNear(box.min, {-1, 0, 0}, 0);
  ExpectVectorNear(box.max, {1, 5, 4}, 0);
  ExpectVectorNear(GetBoxCenter(box), {0, 2.5f, 2}, 0);
}

TEST(AabbTest, CornersComeInTheirFixedOrder) {
  const cAABB box = Box({1, 2, 3}, {4, 5, 6});
  const D3DXVECTOR3 expected[8] = {{1, 2, 3}, {1, 2, 6}, {4, 2, 3}, {1, 5, 3},
                                   {4, 5, 3}, {4, 2, 6}, {1, 5, 6}, {4, 5, 6}};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    ExpectVectorNear(box.GetCorner(i), expected[i], 0);
  }
}

TEST(AabbTest, TransformBoundsTheTurnedCorners) {
  cAABB box = Box({0, 0, 0}, {2, 1, 1});
  D3DXMATRIX m;
  D3DXMatrixRotationZ(&m, std::numbers::pi_v<float> / 4);
  m._43 = 10;
  box.Transform(m);
  // With r = sqrt(0.5), the 45-degree turn sends (2,0) to (2r,2r), (0,1) to (-r,r) and (2,1) to
  // (r,3r); _43 lifts z by 10.
  const float r = std::sqrt(0.5f);
  ExpectVectorNear(box.min, {-r, 0, 10});
  ExpectVectorNear(box.max, {2 * r, 3 * r, 11});
}

TEST(AabbTest, RayHitReportsEntryOrExitDistance) {
  struct Case {
    const char* name;
    cRay ray;
    bool hit;
    float t;
  };
  // t counts lengths of the unnormalised direction: from z = 5 along (0,0,-2) the face z = 1 is 2
  // steps away.
  const Case cases[] = {
      {"from outside", {{-5, 0, 0}, {1, 0, 0}}, true, 4},
      {"from outside, slanted", {{-3, -3, 0}, {1, 1, 0}}, true, 2},
      {"from outside, negative direction", {{0, 0, 5}, {0, 0, -2}}, true, 2},
      {"from inside gives the exit", {{0.5f, 0, 0}, {1, 0, 0}}, true, 0.5f},
      {"box behind gives the negative exit", {{5, 0, 0}, {1, 0, 0}}, true, -4},
      {"along a face, origin level with it", {{-5, 1, 1}, {1, 0, 0}}, true, 4},
      {"passes beside", {{-5, 2, 0}, {1, 0, 0}}, false, 0},
      {"passes the corner in x-y", {{-4, -1.5f, 0}, {1, 1, 0}}, false, 0},
      {"misses in z", {{-5, 0, 3}, {1, 0, 0.1f}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    float t = 0;
    EXPECT_EQ(kUnitBox.RayHit(c.ray, t), c.hit);
    if (c.hit) {
      EXPECT_FLOAT_EQ(t, c.t);
    }
  }
}

// The segment test reaches half a segment length beyond each end.
TEST(AabbTest, HitsSegmentReachesBeyondTheSegmentEnds) {
  struct Case {
    const char* name;
    cRay segment;
    bool hit;
  };
  // Extended by half its length, a segment ending at -1.4 reaches -0.9 and hits; one ending at
  // -1.6 reaches only -1.1.
  const Case cases[] = {
      {"through", {{-5, 0, 0}, {10, 0, 0}}, true},
      {"inside", {{0, 0, 0}, {0.1f, 0, 0}}, true},
      {"stops 0.4 short", {{-2.4f, 0, 0}, {1, 0, 0}}, true},
      {"starts 0.4 past", {{1.4f, 0, 0}, {1, 0, 0}}, true},
      {"stops 0.6 short", {{-2.6f, 0, 0}, {1, 0, 0}}, false},
      {"beside", {{-5, 1.5f, 0}, {10, 0, 0}}, false},
      {"diagonal past the corner", {{-1, 3.5f, 0}, {4, -4, 0}}, false},
      {"diagonal over the corner", {{-1, 2.9f, 0}, {4, -4, 0}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(kUnitBox.HitsSegment(c.segment), c.hit);
  }
}
