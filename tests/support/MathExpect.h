/*
 * Each element is checked by its own EXPECT_NEAR with an absolute tolerance, so every element out
 * of range is reported and the test goes on.
 */
#pragma once
// Element-wise comparisons of the D3DX math types for tests.

#include <gtest/gtest.h>

#include "platform/render/D3dxMath.h"

inline void ExpectVectorNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected,
                             float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

inline void ExpectMatrixNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected, float tolerance = 1e-5f) {
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      // The label joins the one-based row and column, as the _34 member names do: row 2, column 3
      // prints "element 34".
      EXPECT_NEAR(actual.m[row][col], expected.m[row][col], tolerance) << "element " << row + 1 << col + 1;
    }
  }
}
