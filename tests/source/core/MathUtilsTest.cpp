/*
 * Checks the engine's vector, plane, range and ray helpers against hand-worked values.
 * ExpectVectorNear compares vectors within a tolerance. The cases pin down edge behaviour: short
 * vectors left unnormalised, clamp bounds given in either order, a cosine rounded past -1, tiny
 * plane normals, rays that are parallel to a plane or start behind it, and points on a polygon's
 * boundary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "source/core/MathUtils.h"
#include "support/MathExpect.h"

// {3,0,4} has length 5 and becomes {0.6,0,0.8}. A length of 0.000005 is returned unchanged, and
// zero stays zero, so there is a threshold somewhere between 0.000005 and 0.5.
TEST(MathUtilsTest, NormalizeLeavesShortVectorsAlone) {
  struct Case {
    D3DXVECTOR3 v, expected;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{3, 0, 4}, {0.6f, 0, 0.8f}},
      {{0.000005f, 0, 0}, {0.000005f, 0, 0}},
      {{0, -0.5f, 0}, {0, -1, 0}},
  };
  for (const Case& c : cases) {
    D3DXVECTOR3 v = c.v;
    Vec3Normalize(v);
    ExpectVectorNear(v, c.expected, 1e-7f);
  }
}

TEST(MathUtilsTest, ClampOrdersItsBounds) {
  struct Case {
    float value, a, b, expected;
  };
  // Bounds may come in either order: 5 between 10 and 0 stays 5, -1 becomes 0, and 11 becomes 10.
  const Case cases[] = {{5, 10, 0, 5}, {-1, 10, 0, 0}, {11, 0, 10, 10}, {11, 10, 0, 10}, {3, 0, 10, 3}};
  for (const Case& c : cases)
    EXPECT_EQ(Clamp(c.value, c.a, c.b), c.expected) << c.value << " " << c.a << " " << c.b;
  // InRange includes both ends.
  EXPECT_TRUE(InRange(1, 1, 2));
  EXPECT_TRUE(InRange(2, 1, 2));
  EXPECT_FALSE(InRange(2.001f, 1, 2));
}

TEST(MathUtilsTest, CrossAndAngle) {
  D3DXVECTOR3 cross;
  Vec3Cross({1, 0, 0}, {0, 1, 0}, cross);
  ExpectVectorNear(cross, {0, 0, 1});
  // {2,0,0} and {0,0,3} are perpendicular whatever their lengths, so the angle is pi/2.
  EXPECT_NEAR(Vec3Angle({2, 0, 0}, {0, 0, 3}), std::numbers::pi / 2, 1e-6);
  // Rounding puts this cosine just past -1; it must not come back as NaN.
  EXPECT_NEAR(Vec3Angle({1, 1, 0}, {-2, -2, 0}), std::numbers::pi, 1e-3);
  EXPECT_NEAR(Vec3Angle({0.1f, 0.1f, 0.1f}, {0.3f, 0.3f, 0.3f}), 0, 1e-3);
}

// The normal is scaled to unit length and d is minus its dot product with the point: {0,0,2}
// through z=3 gives {0,0,1,-3}. A normal of length 0.000001 is kept unscaled, which gives d =
// -0.000003.
TEST(MathUtilsTest, PlanesAreNormalisedUnlessTheNormalIsTiny) {
  struct Case {
    const char* name;
    D3DXPLANE plane, expected;
  };
  std::vector<Case> cases;
  D3DXPLANE plane;
  PlaneFromNormalPoint({0, 0, 2}, {5, 5, 3}, plane);
  cases.push_back({"normal and point", plane, {0, 0, 1, -3}});
  PlaneFromNormalPoint({0, 0, 0.000001f}, {0, 0, 3}, plane);
  cases.push_back({"tiny normal kept", plane, {0, 0, 0.000001f, -0.000003f}});
  PlaneFromPoints({0, 0, 1}, {2, 0, 1}, {0, 2, 1}, plane);
  cases.push_back({"counter-clockwise points face +z", plane, {0, 0, 1, -1}});
  PlaneFromPoints({1, 1, 1}, {2, 2, 2}, {3, 3, 3}, plane);
  cases.push_back({"collinear points", plane, {0, 0, 0, 0}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A tolerance of 1e-9 is tight enough to tell the unscaled 0.000001 apart from both 0 and 1.
    EXPECT_NEAR(c.plane.a, c.expected.a, 1e-9f);
    EXPECT_NEAR(c.plane.b, c.expected.b, 1e-9f);
    EXPECT_NEAR(c.plane.c, c.expected.c, 1e-9f);
    EXPECT_NEAR(c.plane.d, c.expected.d, 1e-6f);
  }
}

// The identity with _41=1 adds 1 to x, and _44=4 is ignored, so {1,2,3} becomes {2,2,3} and not
// {0.5,0.5,0.75}.
TEST(MathUtilsTest, Vec3TransformDoesNotDivideByW) {
  D3DXMATRIX m;
  m._41 = 1, m._44 = 4;
  D3DXVECTOR3 out;
  Vec3Transform(out, {1, 2, 3}, m);
  ExpectVectorNear(out, {2, 2, 3});
}

// t is counted in lengths of the direction, so a direction of length 4 reaches z=2 at t=0.5. A hit
// from the back of the plane counts. A plane behind the origin, a parallel ray, and a ray whose
// direction has a dot product of 0.00009 with the normal all miss.
TEST(MathUtilsTest, RayHitsPlaneOnlyAhead) {
  const D3DXPLANE floor{0, 0, 1, -2};  // z = 2
  struct Case {
    const char* name;
    cRay ray;
    bool hit;
    float t;
  };
  const Case cases[] = {
      {"ahead", {{0, 0, 0}, {0, 0, 1}}, true, 2},
      {"ahead, long direction", {{0, 0, 0}, {0, 0, 4}}, true, 0.5f},
      {"from the back", {{0, 0, 5}, {0, 0, -1}}, true, 3},
      {"behind the origin", {{0, 0, 5}, {0, 0, 1}}, false, 0},
      {"parallel", {{0, 0, 0}, {1, 0, 0}}, false, 0},
      {"nearly parallel", {{0, 0, 0}, {1, 0, 0.00009f}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // t starts at -1 and is checked only on a hit.
    float t = -1;
    EXPECT_EQ(RayHitsPlane(floor, c.ray, t), c.hit);
    if (c.hit) {
      EXPECT_FLOAT_EQ(t, c.t);
    }
  }
}

// Points on an edge or a corner, slanted edges included, count as outside. In the vertex cases the
// point is level with a vertex: (-1,0) in the diamond, whose neighbours lie on opposite sides, and
// (3,1) in the notched shape, whose neighbours both lie at y=3. The expected answers follow from
// the shapes alone.
TEST(MathUtilsTest, RayHitsPolygonCountsBoundaryAsOutside) {
  const std::vector<D3DXVECTOR3> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  const std::vector<D3DXVECTOR3> diamond = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
  // A rectangle with a notch cut down from its top edge to the vertex (3, 1).
  const std::vector<D3DXVECTOR3> notched = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {3, 1, 0}, {2, 3, 0}, {0, 3, 0}};
  struct Case {
    const char* name;
    const std::vector<D3DXVECTOR3>& polygon;
    float x, y;
    bool inside;
  };
  const Case cases[] = {
      {"inside", square, 0.5f, 0.5f, true},
      {"outside", square, 1.5f, 0.5f, false},
      {"left of it", square, -0.5f, 0.5f, false},
      {"on the right edge", square, 1, 0.5f, false},
      {"on the left edge", square, 0, 0.5f, false},
      {"on the bottom edge", square, 0.5f, 0, false},
      {"on the top edge", square, 0.5f, 1, false},
      {"on a corner", square, 0, 0, false},
      {"on a slanted edge", diamond, 0.5f, 0.5f, false},
      {"through a vertex between opposite neighbours", diamond, -0.5f, 0, true},
      {"through a vertex between neighbours on one side", notched, 1, 1, true},
      {"outside, through a vertex between neighbours on one side", notched, -1, 1, false},
      {"inside the notch", notched, 3, 2.5f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every ray starts at z=-5 and points along +z, so every inside hit is at t=5.
    float t = 0;
    EXPECT_EQ(
        RayHitsPolygon(c.polygon.data(), static_cast<int>(c.polygon.size()), {{c.x, c.y, -5}, {0, 0, 1}}, t),
        c.inside);
    if (c.inside) {
      EXPECT_FLOAT_EQ(t, 5);
    }
  }
}

// The call fails for a ray parallel to the polygon, for a count of 2, and for a null vertex array.
TEST(MathUtilsTest, RayHitsPolygonRejectsDegenerateInput) {
  const D3DXVECTOR3 square[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
  float t = 0;
  EXPECT_FALSE(RayHitsPolygon(square, 4, {{0.5f, 0.5f, -5}, {1, 0, 0}}, t)) << "ray parallel to the plane";
  EXPECT_FALSE(RayHitsPolygon(square, 2, {{0.5f, 0.5f, -5}, {0, 0, 1}}, t));
  EXPECT_FALSE(RayHitsPolygon(nullptr, 4, {{0.5f, 0.5f, -5}, {0, 0, 1}}, t));
}
