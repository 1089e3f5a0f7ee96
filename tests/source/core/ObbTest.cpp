#include <gtest/gtest.h>

#include <numbers>

#include "source/core/cOBB.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

cOBB Box(float halfSize, const D3DXMATRIX& placement) {
  cAABB local;
  local.SetFromPoints({-halfSize, -halfSize, -halfSize}, {halfSize, halfSize, halfSize});
  cOBB box;
  box.SetBox(local);
  box.SetMatrix(placement);
  return box;
}

D3DXMATRIX RotatedAt(float angleZ, float angleY, float x) {
  D3DXMATRIX z, y, m;
  D3DXMatrixRotationZ(&z, angleZ);
  D3DXMatrixRotationY(&y, angleY);
  D3DXMatrixMultiply(&m, &z, &y);
  m._41 = x;
  return m;
}

}  // namespace

TEST(ObbTest, IntersectsOnlyWhenNoAxisSeparates) {
  // A unit cube turned 45 degrees about z reaches 0.5 * sqrt(2) along x, so the cubes touch at 1.2071.
  // Cubes of half size 1, one turned about y and one about z, first meet edge to edge at 2 * sqrt(2);
  // only the cross product of those edges separates them before that.
  struct Case {
    const char* name;
    cOBB a, b;
    bool intersects;
  };
  const Case cases[] = {
      {"identical", Box(0.5f, D3DXMATRIX()), Box(0.5f, D3DXMATRIX()), true},
      {"2.5 apart", Box(0.5f, D3DXMATRIX()), Box(0.5f, RotatedAt(0, 0, 2.5f)), false},
      {"turned, overlapping", Box(0.5f, D3DXMATRIX()), Box(0.5f, RotatedAt(kPi / 4, 0, 1.19f)), true},
      {"turned, just apart", Box(0.5f, D3DXMATRIX()), Box(0.5f, RotatedAt(kPi / 4, 0, 1.22f)), false},
      {"edges crossing", Box(1, RotatedAt(0, kPi / 4, 0)), Box(1, RotatedAt(kPi / 4, 0, 2.75f)), true},
      {"edges apart", Box(1, RotatedAt(0, kPi / 4, 0)), Box(1, RotatedAt(kPi / 4, 0, 2.9f)), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a.Intersects(c.b), c.intersects);
    EXPECT_EQ(c.b.Intersects(c.a), c.intersects);
  }
}

TEST(ObbTest, MovedBoxesRecomputeTheirAxes) {
  cOBB fixed = Box(0.5f, D3DXMATRIX());
  cOBB moving = Box(0.5f, D3DXMATRIX());
  ASSERT_TRUE(fixed.Intersects(moving));
  moving.SetMatrix(RotatedAt(0, 0, 3));
  EXPECT_FALSE(fixed.Intersects(moving));

  const cOBB copy = moving;
  EXPECT_FALSE(fixed.Intersects(copy));
  cAABB wide;
  wide.SetFromPoints({-3, -0.5f, -0.5f}, {3, 0.5f, 0.5f});
  moving.SetBox(wide);
  EXPECT_TRUE(fixed.Intersects(moving));
}
