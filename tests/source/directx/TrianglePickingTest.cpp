#include <gtest/gtest.h>

#include "source/directx/TrianglePicking.h"

namespace {

struct cTriangle {
  D3DXVECTOR3 p0, p1, p2;
};

// In the z = 0 plane, its corner at the origin.
const cTriangle kFlat{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
// Facing x, and facing x and y alike (its normal (1, 1, 0): x wins the tie).
const cTriangle kFacingX{{0, 0, 0}, {0, 1, 0}, {0, 0, 1}};
const cTriangle kDiagonal{{0, 0, 0}, {0, 0, 1}, {1, -1, 0}};

}  // namespace

TEST(TrianglePickingTest, RayHitsTriangleAheadOfItsOriginEdgesIncluded) {
  struct {
    const char* what;
    cTriangle triangle;
    cRay ray;
    bool hit;
  } cases[] = {
      {"inside", kFlat, {{0.2f, 0.2f, -1}, {0, 0, 1}}, true},
      {"on the edge u + v = 1", kFlat, {{0.5f, 0.5f, -1}, {0, 0, 2}}, true},
      {"beyond the edge", kFlat, {{0.6f, 0.6f, -1}, {0, 0, 1}}, false},
      {"behind the origin", kFlat, {{0.2f, 0.2f, 1}, {0, 0, 1}}, false},
      {"from the back", kFlat, {{0.2f, 0.2f, 1}, {0, 0, -1}}, true},
      {"beyond the segment's end", kFlat, {{0.2f, 0.2f, -100}, {0, 0, 1}}, true},
      {"edge-on", kFlat, {{-1, 0.2f, 0}, {1, 0, 0}}, false},
      {"facing x", kFacingX, {{-1, 0.2f, 0.2f}, {1, 0, 0}}, true},
      {"facing x, outside", kFacingX, {{-1, 0.7f, 0.7f}, {1, 0, 0}}, false},
      {"normal tie", kDiagonal, {{-0.7f, -1.3f, 0.2f}, {1, 1, 0}}, true},
      {"normal tie, outside", kDiagonal, {{-0.7f, -1.3f, 1.2f}, {1, 1, 0}}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RayHitsTriangle(c.triangle.p0, c.triangle.p1, c.triangle.p2, c.ray), c.hit) << c.what;
  }
}

// Distances are ray parameters, so origin + t · direction is the point met.
TEST(TrianglePickingTest, DistanceIsTheRayParameterAndEdgeOnRaysMeetTheEdges) {
  struct {
    const char* what;
    cRay ray;
    bool hit;
    float t;
  } cases[] = {
      {"ahead", {{0.2f, 0.2f, -2}, {0, 0, 0.5f}}, true, 4},
      {"behind counts too", {{0.2f, 0.2f, 2}, {0, 0, 1}}, true, -2},
      {"outside", {{0.9f, 0.9f, -1}, {0, 0, 1}}, false, 0},
      // The line y = 0.2 crosses the edge x = 0 at 2 and the hypotenuse at 2.8 from the origin.
      {"edge-on, nearest edge", {{-2, 0.2f, 0}, {2, 0, 0}}, true, 1},
      {"edge-on, no edge crossed", {{-2, 2, 0}, {1, 0, 0}}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    float t = 0;
    ASSERT_EQ(RayTriangleDistance(kFlat.p0, kFlat.p1, kFlat.p2, c.ray, t), c.hit);
    if (c.hit) {
      EXPECT_FLOAT_EQ(t, c.t);
    }
  }
}
