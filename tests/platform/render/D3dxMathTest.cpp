/*
 * Checks the D3DX-style matrix, quaternion and vector helpers against worked values in their
 * row-vector convention, where a point times the first matrix of a product is transformed first.
 * The local helpers build rotations from an axis and an angle, as a quaternion or a matrix, so
 * each test can compare two routes to the same rotation. Projection and unprojection cases trace
 * points through known view volumes and viewports.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "support/MathExpect.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// w is dropped without a divide, which is enough for the affine matrices it is used with.
D3DXVECTOR3 TransformPoint(const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR4 out;
  D3DXVec3Transform(&out, &v, &m);
  return {out.x, out.y, out.z};
}

// Dividing the sine by the axis length makes the quaternion unit length for an axis of any length
// except zero.
D3DXQUATERNION AxisAngleQuaternion(D3DXVECTOR3 axis, float angle) {
  const float length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
  const float s = std::sin(angle / 2) / length;
  return {axis.x * s, axis.y * s, axis.z * s, std::cos(angle / 2)};
}

D3DXMATRIX RotationAxis(D3DXVECTOR3 axis, float angle) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationAxis(&m, &axis, angle);
}

D3DXMATRIX RotationZ(float angle) {
  D3DXMATRIX m;
  return *D3DXMatrixRotationZ(&m, angle);
}

struct AxisAngle {
  D3DXVECTOR3 axis;
  float angle;
};

// Angles near pi about each axis drive the quaternion extraction through each of its branches.
const std::vector<AxisAngle> kRotations = {
    {{0, 0, 1}, 0.7f},  {{1, 0, 0}, -1.2f},    {{0, 2, 0}, 2.5f}, {{1, 1, 1}, 2 * kPi / 3},
    {{1, 0, 0}, 3.1f},  {{0, 1, 0}, 3.1f},     {{0, 0, 1}, 3.1f}, {{0.3f, -0.5f, 0.8f}, 3.0f},
    {{1, 2, 3}, 0.01f}, {{0.f, 0.f, 1.f}, kPi}};

}  // namespace

TEST(D3dxMathTest, RotationsTurnXTowardsYAboutZ) {
  const D3DXMATRIX z = RotationZ(0.4f);
  const float c = std::cos(0.4f), s = std::sin(0.4f);
  D3DXMATRIX expected;
  // Only the top-left 2x2 is set; the rest is the default-constructed matrix, which the tests
  // below use as the identity.
  expected._11 = c, expected._12 = s, expected._21 = -s, expected._22 = c;
  ExpectMatrixNear(z, expected);

  D3DXMATRIX x, y;
  D3DXMatrixRotationX(&x, kPi / 2);
  D3DXMatrixRotationY(&y, kPi / 2);
  struct Case {
    const char* name;
    D3DXMATRIX rotation;
    D3DXVECTOR3 point, expected;
  };
  const Case cases[] = {
      {"z", RotationZ(kPi / 2), {1, 0, 0}, {0, 1, 0}},
      {"x", x, {0, 1, 0}, {0, 0, 1}},
      {"y", y, {0, 0, 1}, {1, 0, 0}},
      {"axis is normalised", RotationAxis({0, 0, 5}, kPi / 2), {1, 0, 0}, {0, 1, 0}},
      {"diagonal axis", RotationAxis({1, 1, 1}, 2 * kPi / 3), {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectVectorNear(TransformPoint(c.point, c.rotation), c.expected);
  }
}

TEST(D3dxMathTest, AxisRotationMatchesTheAxisFunctions) {
  D3DXMATRIX x, y;
  ExpectMatrixNear(RotationAxis({1, 0, 0}, 0.9f), *D3DXMatrixRotationX(&x, 0.9f));
  ExpectMatrixNear(RotationAxis({0, 1, 0}, 0.9f), *D3DXMatrixRotationY(&y, 0.9f));
  ExpectMatrixNear(RotationAxis({0, 0, 1}, 0.9f), RotationZ(0.9f));
}

TEST(D3dxMathTest, QuaternionAndMatrixRotationsAgree) {
  for (const AxisAngle& r : kRotations) {
    SCOPED_TRACE(testing::Message() << "angle " << r.angle << " axis " << r.axis.x << "," << r.axis.y << ","
                                    << r.axis.z);
    const D3DXQUATERNION q = AxisAngleQuaternion(r.axis, r.angle);
    D3DXMATRIX fromQuaternion;
    D3DXMatrixRotationQuaternion(&fromQuaternion, &q);
    const D3DXMATRIX fromAxis = RotationAxis(r.axis, r.angle);
    ExpectMatrixNear(fromQuaternion, fromAxis);

    D3DXQUATERNION back;
    D3DXQuaternionRotationMatrix(&back, &fromAxis);
    // q and -q give the same rotation, so the extracted quaternion is flipped when it points into
    // the opposite half before comparing.
    const float sign = back.w * q.w + back.x * q.x + back.y * q.y + back.z * q.z < 0 ? -1.0f : 1.0f;
    EXPECT_NEAR(back.x * sign, q.x, 1e-4f);
    EXPECT_NEAR(back.y * sign, q.y, 1e-4f);
    EXPECT_NEAR(back.z * sign, q.z, 1e-4f);
    EXPECT_NEAR(back.w * sign, q.w, 1e-4f);
  }
}

// Translating (0,0,0) to (1,0,0) and then turning a quarter about z gives (0,1,0); the reverse
// order would give (1,0,0).
TEST(D3dxMathTest, MultiplyAppliesTheFirstMatrixFirst) {
  D3DXMATRIX translation, product;
  D3DXMatrixTranslation(&translation, 1, 0, 0);
  const D3DXMATRIX rotation = RotationZ(kPi / 2);
  D3DXMatrixMultiply(&product, &translation, &rotation);
  ExpectVectorNear(TransformPoint({0, 0, 0}, product), {0, 1, 0});

  D3DXMATRIX aliased = translation;
  // The output is also the first input, so the product must not be written into it until all its
  // terms are read.
  D3DXMatrixMultiply(&aliased, &aliased, &rotation);
  ExpectMatrixNear(aliased, product);
}

TEST(D3dxMathTest, InverseUndoesTheMatrix) {
  D3DXMATRIX m, scaling, inverse, product;
  m = RotationAxis({1, 2, 3}, 0.8f);
  D3DXMatrixScaling(&scaling, 2, 3, 4);
  D3DXMatrixMultiply(&m, &scaling, &m);
  m._41 = 5, m._42 = -6, m._43 = 7;
  m._14 = 0.1f, m._24 = 0.2f, m._34 = 0.3f;  // a projective column, so no shortcut works

  float determinant = 0;
  ASSERT_NE(D3DXMatrixInverse(&inverse, &determinant, &m), nullptr);
  ExpectMatrixNear(*D3DXMatrixMultiply(&product, &inverse, &m), D3DXMATRIX(), 1e-4f);
  ExpectMatrixNear(*D3DXMatrixMultiply(&product, &m, &inverse), D3DXMATRIX(), 1e-4f);

  D3DXMatrixInverse(&inverse, &determinant, &scaling);
  // The determinant of a diagonal scaling is the product 2 × 3 × 4 = 24.
  EXPECT_FLOAT_EQ(determinant, 24);

  D3DXMATRIX transposed;
  // product is the identity from the checks above, and the identity equals its own transpose.
  ExpectMatrixNear(*D3DXMatrixTranspose(&transposed, &product), product);
  const D3DXMATRIX rotation = RotationAxis({1, 2, 3}, 0.8f);
  D3DXMatrixInverse(&inverse, nullptr, &rotation);
  // A pure rotation is orthonormal, so its inverse is its transpose.
  ExpectMatrixNear(*D3DXMatrixTranspose(&transposed, &rotation), inverse);
}

TEST(D3dxMathTest, SingularInverseFailsAndLeavesTheOutputAlone) {
  D3DXMATRIX singular;
  // Zeroing one diagonal entry of the identity makes the determinant 0.
  singular._33 = 0;
  D3DXMATRIX out;
  D3DXMatrixTranslation(&out, 1, 2, 3);
  const D3DXMATRIX before = out;
  float determinant = 1;
  EXPECT_EQ(D3DXMatrixInverse(&out, &determinant, &singular), nullptr);
  EXPECT_EQ(determinant, 0);
  // A tolerance of 0 demands that the output is bit-for-bit what it was.
  ExpectMatrixNear(out, before, 0);
}

TEST(D3dxMathTest, SlerpFollowsTheShorterArc) {
  const D3DXQUATERNION identity;
  const D3DXQUATERNION quarter = AxisAngleQuaternion({0, 0, 1}, kPi / 2);
  const D3DXQUATERNION quarterNegated{-quarter.x, -quarter.y, -quarter.z, -quarter.w};
  const D3DXQUATERNION nearIdentity = AxisAngleQuaternion({0, 0, 1}, 1e-5f);
  struct Case {
    const char* name;
    D3DXQUATERNION a, b;
    float t, expectedAngleZ;
  };
  const Case cases[] = {
      {"start", identity, quarter, 0, 0},
      {"end", identity, quarter, 1, kPi / 2},
      {"middle", identity, quarter, 0.5f, kPi / 4},
      {"negated end", identity, quarterNegated, 0.5f, kPi / 4},
      {"nearly equal", identity, nearIdentity, 0.5f, 0.5e-5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXQUATERNION q;
    D3DXQuaternionSlerp(&q, &c.a, &c.b, c.t);
    D3DXMATRIX m;
    ExpectMatrixNear(*D3DXMatrixRotationQuaternion(&m, &q), RotationZ(c.expectedAngleZ));
  }
}

TEST(D3dxMathTest, TransformsKeepW) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, 10, 20, 30);
  m._14 = 1, m._44 = 2;
  const D3DXVECTOR3 point{1, 2, 3};
  D3DXVECTOR4 out;
  D3DXVec3Transform(&out, &point, &m);
  EXPECT_FLOAT_EQ(out.x, 11);
  EXPECT_FLOAT_EQ(out.z, 33);
  // w comes from the fourth column: 1 × 1 + 2 = 3, while x is 1 + 10 = 11.
  EXPECT_FLOAT_EQ(out.w, 3);

  const D3DXVECTOR4 direction{1, 2, 3, 0};
  D3DXVec4Transform(&out, &direction, &m);
  EXPECT_FLOAT_EQ(out.x, 1);
  EXPECT_FLOAT_EQ(out.y, 2);
  // With w = 0 the translation row adds nothing, and the output w is 1 × 1 from the fourth column.
  EXPECT_FLOAT_EQ(out.w, 1);
}

TEST(D3dxMathTest, ProjectionsMapTheViewVolumeToClipSpace) {
  D3DXMATRIX ortho, perspective;
  D3DXMatrixOrthoOffCenterLH(&ortho, 0, 1024, 0, 768, 1, 2000);
  // A 90-degree vertical field of view with aspect 2: at depth z the edges sit at y = ±z and x =
  // ±2z, from near 1 to far 100.
  D3DXMatrixPerspectiveFovLH(&perspective, kPi / 2, 2, 1, 100);
  struct Case {
    const char* name;
    const D3DXMATRIX& projection;
    D3DXVECTOR3 point, expectedNdc;
  };
  const Case cases[] = {
      {"ortho near corner", ortho, {0, 0, 1}, {-1, -1, 0}},
      {"ortho far corner", ortho, {1024, 768, 2000}, {1, 1, 1}},
      {"ortho centre", ortho, {512, 384, 1000.5f}, {0, 0, 0.5f}},
      {"perspective near", perspective, {0, 0, 1}, {0, 0, 0}},
      {"perspective far", perspective, {0, 0, 100}, {0, 0, 1}},
      {"perspective top right edge", perspective, {10, 5, 5}, {1, 1, 0.8080808f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXVECTOR4 clip;
    D3DXVec3Transform(&clip, &c.point, &c.projection);
    ExpectVectorNear({clip.x / clip.w, clip.y / clip.w, clip.z / clip.w}, c.expectedNdc);
  }
}

TEST(D3dxMathTest, UnprojectUndoesTheViewportAndTheTransforms) {
  D3DXMATRIX ortho, perspective, view, world;
  D3DXMatrixOrthoOffCenterLH(&ortho, 0, 1024, 0, 768, 1, 2000);
  D3DXMatrixPerspectiveFovLH(&perspective, kPi / 2, 2, 1, 100);
  D3DXMatrixTranslation(&view, 0, 0, 1800);
  D3DXMatrixRotationZ(&world, kPi / 2);
  // The offset viewport starts at (160, 20) and is 960 by 720.
  const D3DVIEWPORT9 whole{0, 0, 1024, 768, 0, 1}, offset{160, 20, 960, 720, 0, 1};
  struct Case {
    const char* name;
    const D3DXMATRIX& projection;
    const D3DXMATRIX* view;
    const D3DXMATRIX* world;
    const D3DVIEWPORT9& viewport;
    D3DXVECTOR3 screen, expected;
  };
  const Case cases[] = {
      {"ortho top-left, near", ortho, &view, nullptr, whole, {0, 0, 0}, {0, 768, -1799}},
      {"ortho bottom-right, far", ortho, &view, nullptr, whole, {1024, 768, 1}, {1024, 0, 200}},
      {"offset viewport's left edge", ortho, &view, nullptr, offset, {160, 380, 0}, {0, 384, -1799}},
      {"perspective centre, far", perspective, nullptr, nullptr, whole, {512, 384, 1}, {0, 0, 100}},
      {"perspective right edge, near", perspective, nullptr, nullptr, whole, {1024, 384, 0}, {2, 0, 1}},
      {"world rotated a quarter turn", perspective, nullptr, &world, whole, {1024, 384, 0}, {0, -2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    D3DXVECTOR3 out;
    ASSERT_EQ(D3DXVec3Unproject(&out, &c.screen, &c.viewport, &c.projection, c.view, c.world), &out);
    ExpectVectorNear(out, c.expected, 1e-2f);
  }
  D3DXMATRIX singular;
  // A zero in the projection makes it singular: unprojection returns null and leaves the output as
  // it was.
  singular._11 = 0;
  D3DXVECTOR3 untouched{7, 8, 9};
  const D3DXVECTOR3 screen{1, 2, 0};
  EXPECT_EQ(D3DXVec3Unproject(&untouched, &screen, &whole, &singular, nullptr, nullptr), nullptr);
  EXPECT_EQ(untouched.x, 7);
}
