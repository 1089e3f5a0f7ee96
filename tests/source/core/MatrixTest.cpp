/*
 * Checks cMatrix's setters, incremental rotations, inversion and TurnTowards against D3DXMATRIX
 * values built by hand, treating a default D3DXMATRIX as the identity. Row reads one matrix row as
 * a vector, and row 3 holds the translation.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "source/core/MathUtils.h"
#include "source/core/cMatrix.h"
#include "support/MathExpect.h"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;

D3DXVECTOR3 Row(const D3DXMATRIX& m, int row) { return {m.m[row][0], m.m[row][1], m.m[row][2]}; }
}  // namespace

// Each setter replaces the whole matrix, so the Z rotation leaves no trace. SetScaleTranslation's
// first argument lands in row 3 and its second on the diagonal.
TEST(MatrixTest, SettersBuildWholeMatrices) {
  cMatrix m;
  m.SetRotationZ(1);
  m.SetScaleTranslation({1, 2, 3}, {4, 5, 6});
  D3DXMATRIX expected;
  expected._11 = 4, expected._22 = 5, expected._33 = 6;
  expected._41 = 1, expected._42 = 2, expected._43 = 3;
  ExpectMatrixNear(m, expected, 0);

  m.SetTranslation({7, 8, 9});
  expected = D3DXMATRIX();
  expected._41 = 7, expected._42 = 8, expected._43 = 9;
  ExpectMatrixNear(m, expected, 0);
}

// Turning translation {1,0,0} by pi/2 about z gives {0,1,0}. Turning pi/2 about x then gives
// {0,0,1}, and it carries row 0 from {0,1,0} to {0,0,1}.
TEST(MatrixTest, RotateTurnsTheTranslationToo) {
  cMatrix m;
  m.SetTranslation({1, 0, 0});
  m.RotateZ(kPi / 2);
  ExpectVectorNear(Row(m, 3), {0, 1, 0});
  m.RotateAxis({1, 0, 0}, kPi / 2);
  ExpectVectorNear(Row(m, 3), {0, 0, 1});
  ExpectVectorNear(Row(m, 0), {0, 0, 1});
}

// A unit quaternion with y part sin(a/2) and w part cos(a/2) is a turn by a about y. The axis
// {0,3,0} does not need unit length.
TEST(MatrixTest, QuaternionRotationMatchesAxisRotation) {
  const float angle = 1.1f;
  const D3DXQUATERNION q{0, std::sin(angle / 2), 0, std::cos(angle / 2)};
  cMatrix fromQuaternion, fromAxis;
  fromQuaternion.SetRotationQuaternion(q);
  fromAxis.SetRotationAxis({0, 3, 0}, angle);
  ExpectMatrixNear(fromQuaternion, fromAxis);
}

// A failed Invert leaves the matrix as it was. Here the scale {1,0,1} puts a zero on the diagonal.
TEST(MatrixTest, InvertFailsOnASingularMatrix) {
  cMatrix m;
  m.SetRotationAxis({1, 2, 3}, 0.5f);
  m._41 = 4;
  const cMatrix original = m;
  ASSERT_TRUE(m.Invert());
  D3DXMATRIX product;
  MatrixMultiply(product, m, original);
  ExpectMatrixNear(product, D3DXMATRIX(), 1e-5f);

  cMatrix singular;
  singular.SetScaleTranslation({1, 2, 3}, {1, 0, 1});
  const cMatrix before = singular;
  EXPECT_FALSE(singular.Invert());
  ExpectMatrixNear(singular, before, 0);
}

// Row 2 becomes the unit direction from the position to the target, and rows 0 and 1 are rebuilt
// so that their cross product equals row 2. Row 3 is kept exactly, and the earlier turn must not
// carry over. From {1,2,3} to {4,6,3} the offset is {3,4,0}, of length 5, giving {0.6,0.8,0}.
TEST(MatrixTest, TurnTowardsAimsTheThirdRowAndKeepsThePosition) {
  struct Case {
    const char* name;
    D3DXVECTOR3 position, target, expectedZ;
  };
  const Case cases[] = {
      {"camera looking at the origin", {0, 0, -1800}, {0, 0, 0}, {0, 0, 1}},
      {"along x", {0, 0, 0}, {10, 0, 0}, {1, 0, 0}},
      {"up and sideways", {1, 2, 3}, {4, 6, 3}, {0.6f, 0.8f, 0}},
      {"straight behind", {5, 5, 5}, {5, 5, 0}, {0, 0, -1}},
      {"oblique", {0, 0, 0}, {-1, 2, 2}, {-1.f / 3, 2.f / 3, 2.f / 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    cMatrix m;
    m.SetRotationZ(0.3f);  // turning starts from scratch
    m._41 = c.position.x, m._42 = c.position.y, m._43 = c.position.z;
    m.TurnTowards(c.target);
    ExpectVectorNear(Row(m, 2), c.expectedZ);
    ExpectVectorNear(Row(m, 3), c.position, 0);
    D3DXVECTOR3 xCrossY;
    Vec3Cross(Row(m, 0), Row(m, 1), xCrossY);
    ExpectVectorNear(xCrossY, Row(m, 2));
  }

  // Looking straight along +z yields the identity rotation exactly.
  cMatrix camera;
  camera.SetTranslation({0, 0, -1800});
  camera.TurnTowards({0, 0, 0});
  D3DXMATRIX expected;
  expected._43 = -1800;
  ExpectMatrixNear(camera, expected, 0);
}
