/*
 * Checks the view frustum built from a projection matrix: ContainsBox rejects a box only when it
 * lies wholly outside one plane, and each plane's normal points into the volume.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "source/core/cFrustum.h"

namespace {
cAABB Box(D3DXVECTOR3 min, D3DXVECTOR3 max) {
  cAABB box;
  box.SetFromPoints(min, max);
  return box;
}
}  // namespace

TEST(FrustumTest, RejectsOnlyBoxesWhollyOutsideOnePlane) {
  // A camera at the origin looking along +z: 90 degrees wide, near 1, far 100.
  D3DXMATRIX projection;
  D3DXMatrixPerspectiveFovLH(&projection, std::numbers::pi_v<float> / 2, 1, 1, 100);
  cFrustum frustum;
  frustum.SetFromMatrix(projection);
  struct Case {
    const char* name;
    cAABB box;
    bool inside;
  };
  // At z from 9 to 11 the 90-degree view reaches x = z on each side, so a box from x = 9 overlaps
  // it, while one from -30 to -20 lies wholly outside the left plane.
  const Case cases[] = {
      {"inside", Box({-1, -1, 9}, {1, 1, 11}), true},
      {"crossing the right plane", Box({9, -1, 9}, {20, 1, 11}), true},
      {"crossing the near plane", Box({-1, -1, -1}, {1, 1, 2}), true},
      {"behind the near plane", Box({-0.1f, -0.1f, -5}, {0.1f, 0.1f, 0.9f}), false},
      {"left", Box({-30, -1, 9}, {-20, 1, 11}), false},
      {"right", Box({20, -1, 9}, {30, 1, 11}), false},
      {"above", Box({-1, 20, 9}, {1, 30, 11}), false},
      {"below", Box({-1, -30, 9}, {1, -20, 11}), false},
      {"beyond the far plane", Box({-1, -1, 150}, {1, 1, 160}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(frustum.ContainsBox(c.box), c.inside);
  }
}

TEST(FrustumTest, PlanesFaceInwardInTheirOrder) {
  D3DXMATRIX projection;
  D3DXMatrixOrthoOffCenterLH(&projection, 0, 1024, 0, 768, 1, 2000);
  cFrustum frustum;
  frustum.SetFromMatrix(projection);
  struct Case {
    cFrustum::ePlane plane;
    float a, b, c;
  };
  const Case cases[] = {{cFrustum::kLeft, 1, 0, 0}, {cFrustum::kRight, -1, 0, 0},
                        {cFrustum::kTop, 0, -1, 0}, {cFrustum::kBottom, 0, 1, 0},
                        {cFrustum::kFar, 0, 0, -1}, {cFrustum::kNear, 0, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.plane);
    const D3DXPLANE& p = frustum.GetPlane(c.plane);
    // A positive dot with the expected inward axis shows the normal faces inward; a zero x-y cross
    // term shows no sideways tilt in x and y.
    EXPECT_GT(p.a * c.a + p.b * c.b + p.c * c.c, 0);
    EXPECT_EQ(p.a * c.b - p.b * c.a, 0);
  }
}
