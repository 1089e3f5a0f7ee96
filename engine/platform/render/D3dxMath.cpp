/*
 * Carries out the D3DX-style math in the row-vector convention: translation sits in row 4
 * (_41.._43) and a vector is multiplied on the left. D3DXMatrixMultiply(a, b) therefore applies a
 * first and then b. Every function returns its out pointer, except where a singular matrix makes
 * the inverse and the unprojection return nullptr. D3DXVec3Unproject builds on Multiply, Inverse
 * and Vec4Transform to map viewport coordinates back through world, view and projection.
 */
#include "platform/render/D3dxMath.h"

#include <cmath>
#include <initializer_list>

#include "platform/render/D3dTypes.h"

namespace {

// Below this 1 - cos(angle) the slerp weights lose precision and a straight blend is as good.
constexpr float kSlerpLinearThreshold = 1e-4f;

// Fills only the upper 3x3. D3DXMatrixIdentity treats the default-constructed matrix as the
// identity, and the same defaults give the fourth row and column here.
D3DXMATRIX MakeMatrix(float m11, float m12, float m13, float m21, float m22, float m23, float m31, float m32,
                      float m33) {
  D3DXMATRIX m;
  m._11 = m11, m._12 = m12, m._13 = m13;
  m._21 = m21, m._22 = m22, m._23 = m23;
  m._31 = m31, m._32 = m32, m._33 = m33;
  return m;
}

}  // namespace

D3DXMATRIX* D3DXMatrixIdentity(D3DXMATRIX* out) {
  *out = D3DXMATRIX();
  return out;
}

D3DXMATRIX* D3DXMatrixTranslation(D3DXMATRIX* out, float x, float y, float z) {
  *out = D3DXMATRIX();
  out->_41 = x, out->_42 = y, out->_43 = z;
  return out;
}

D3DXMATRIX* D3DXMatrixScaling(D3DXMATRIX* out, float sx, float sy, float sz) {
  *out = MakeMatrix(sx, 0, 0, 0, sy, 0, 0, 0, sz);
  return out;
}

D3DXMATRIX* D3DXMatrixMultiply(D3DXMATRIX* out, const D3DXMATRIX* a, const D3DXMATRIX* b) {
  // Built in a local before the copy, so out may alias a or b; D3DXVec3Unproject passes the same
  // matrix as out and a.
  D3DXMATRIX product;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      product.m[row][col] = a->m[row][0] * b->m[0][col] + a->m[row][1] * b->m[1][col] +
                            a->m[row][2] * b->m[2][col] + a->m[row][3] * b->m[3][col];
    }
  }
  *out = product;
  return out;
}

D3DXMATRIX* D3DXMatrixTranspose(D3DXMATRIX* out, const D3DXMATRIX* m) {
  // Same aliasing rule as Multiply: out may be m.
  D3DXMATRIX transposed;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) transposed.m[row][col] = m->m[col][row];
  }
  *out = transposed;
  return out;
}

// Inverse by the adjugate, built from the 2x2 minors of the upper and lower row pairs.
D3DXMATRIX* D3DXMatrixInverse(D3DXMATRIX* out, float* determinant, const D3DXMATRIX* m) {
  const float(&a)[4][4] = m->m;
  // s0..s5 are the 2x2 minors of rows 0–1 and c0..c5 those of rows 2–3, paired so that det is the
  // Laplace expansion over those row pairs.
  const float s0 = a[0][0] * a[1][1] - a[1][0] * a[0][1];
  const float s1 = a[0][0] * a[1][2] - a[1][0] * a[0][2];
  const float s2 = a[0][0] * a[1][3] - a[1][0] * a[0][3];
  const float s3 = a[0][1] * a[1][2] - a[1][1] * a[0][2];
  const float s4 = a[0][1] * a[1][3] - a[1][1] * a[0][3];
  const float s5 = a[0][2] * a[1][3] - a[1][2] * a[0][3];
  const float c5 = a[2][2] * a[3][3] - a[3][2] * a[2][3];
  const float c4 = a[2][1] * a[3][3] - a[3][1] * a[2][3];
  const float c3 = a[2][1] * a[3][2] - a[3][1] * a[2][2];
  const float c2 = a[2][0] * a[3][3] - a[3][0] * a[2][3];
  const float c1 = a[2][0] * a[3][2] - a[3][0] * a[2][2];
  const float c0 = a[2][0] * a[3][1] - a[3][0] * a[2][1];
  const float det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // The determinant is written even when the matrix proves singular.
  if (determinant) *determinant = det;
  // Only an exactly zero determinant is rejected, and out is then left unchanged.
  if (det == 0) return nullptr;

  const float inv = 1 / det;
  D3DXMATRIX r;
  r.m[0][0] = (a[1][1] * c5 - a[1][2] * c4 + a[1][3] * c3) * inv;
  r.m[0][1] = (-a[0][1] * c5 + a[0][2] * c4 - a[0][3] * c3) * inv;
  r.m[0][2] = (a[3][1] * s5 - a[3][2] * s4 + a[3][3] * s3) * inv;
  r.m[0][3] = (-a[2][1] * s5 + a[2][2] * s4 - a[2][3] * s3) * inv;
  r.m[1][0] = (-a[1][0] * c5 + a[1][2] * c2 - a[1][3] * c1) * inv;
  r.m[1][1] = (a[0][0] * c5 - a[0][2] * c2 + a[0][3] * c1) * inv;
  r.m[1][2] = (-a[3][0] * s5 + a[3][2] * s2 - a[3][3] * s1) * inv;
  r.m[1][3] = (a[2][0] * s5 - a[2][2] * s2 + a[2][3] * s1) * inv;
  r.m[2][0] = (a[1][0] * c4 - a[1][1] * c2 + a[1][3] * c0) * inv;
  r.m[2][1] = (-a[0][0] * c4 + a[0][1] * c2 - a[0][3] * c0) * inv;
  r.m[2][2] = (a[3][0] * s4 - a[3][1] * s2 + a[3][3] * s0) * inv;
  r.m[2][3] = (-a[2][0] * s4 + a[2][1] * s2 - a[2][3] * s0) * inv;
  r.m[3][0] = (-a[1][0] * c3 + a[1][1] * c1 - a[1][2] * c0) * inv;
  r.m[3][1] = (a[0][0] * c3 - a[0][1] * c1 + a[0][2] * c0) * inv;
  r.m[3][2] = (-a[3][0] * s3 + a[3][1] * s1 - a[3][2] * s0) * inv;
  r.m[3][3] = (a[2][0] * s3 - a[2][1] * s1 + a[2][2] * s0) * inv;
  *out = r;
  return out;
}

D3DXMATRIX* D3DXMatrixRotationX(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = MakeMatrix(1, 0, 0, 0, c, s, 0, -s, c);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationY(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = MakeMatrix(c, 0, -s, 0, 1, 0, s, 0, c);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationZ(D3DXMATRIX* out, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  *out = MakeMatrix(c, s, 0, -s, c, 0, 0, 0, 1);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationAxis(D3DXMATRIX* out, const D3DXVECTOR3* axis, float angle) {
  float x = axis->x, y = axis->y, z = axis->z;
  const float length = std::sqrt(x * x + y * y + z * z);
  // A zero-length axis stays zero, giving cos(angle) on the diagonal and zeros elsewhere.
  if (length > 0) x /= length, y /= length, z /= length;
  const float c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  *out = MakeMatrix(t * x * x + c, t * x * y + s * z, t * x * z - s * y,  //
                    t * x * y - s * z, t * y * y + c, t * y * z + s * x,  //
                    t * x * z + s * y, t * y * z - s * x, t * z * z + c);
  return out;
}

D3DXMATRIX* D3DXMatrixRotationQuaternion(D3DXMATRIX* out, const D3DXQUATERNION* q) {
  // The formula gives a pure rotation only for a unit quaternion; q is not normalised here.
  const float x = q->x, y = q->y, z = q->z, w = q->w;
  *out = MakeMatrix(1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w),  //
                    2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w),  //
                    2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y));
  return out;
}

// Reads the quaternion off the largest of w and the three diagonal-based terms, which keeps the
// division well away from zero.
D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* out, const D3DXMATRIX* m) {
  const float(&a)[4][4] = m->m;
  const float trace = a[0][0] + a[1][1] + a[2][2];
  D3DXQUATERNION q;
  if (trace > 0) {
    // The identity has trace 3, so s = 4 and q = (0, 0, 0, 1).
    const float s = 2 * std::sqrt(trace + 1);
    q = {(a[1][2] - a[2][1]) / s, (a[2][0] - a[0][2]) / s, (a[0][1] - a[1][0]) / s, s / 4};
  } else if (a[0][0] >= a[1][1] && a[0][0] >= a[2][2]) {
    const float s = 2 * std::sqrt(1 + a[0][0] - a[1][1] - a[2][2]);
    q = {s / 4, (a[0][1] + a[1][0]) / s, (a[0][2] + a[2][0]) / s, (a[1][2] - a[2][1]) / s};
  } else if (a[1][1] >= a[2][2]) {
    const float s = 2 * std::sqrt(1 + a[1][1] - a[0][0] - a[2][2]);
    q = {(a[0][1] + a[1][0]) / s, s / 4, (a[1][2] + a[2][1]) / s, (a[2][0] - a[0][2]) / s};
  } else {
    const float s = 2 * std::sqrt(1 + a[2][2] - a[0][0] - a[1][1]);
    q = {(a[0][2] + a[2][0]) / s, (a[1][2] + a[2][1]) / s, s / 4, (a[0][1] - a[1][0]) / s};
  }
  *out = q;
  return out;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* out, const D3DXQUATERNION* a, const D3DXQUATERNION* b,
                                    float t) {
  // The dot product is the cosine of half the angle between the two rotations.
  float cosAngle = a->x * b->x + a->y * b->y + a->z * b->z + a->w * b->w;
  // q and -q are the same rotation; taking the one nearer to a gives the shorter arc.
  const float sign = cosAngle < 0 ? -1.0f : 1.0f;
  cosAngle *= sign;
  float weightA = 1 - t, weightB = t;
  // Near equal inputs, sinAngle approaches zero, so the plain linear weights are kept instead of
  // dividing by it.
  if (1 - cosAngle > kSlerpLinearThreshold) {
    const float angle = std::acos(cosAngle);
    const float sinAngle = std::sin(angle);
    // At t = 0 this gives weightA = 1 and weightB = 0, returning a itself.
    weightA = std::sin((1 - t) * angle) / sinAngle;
    weightB = std::sin(t * angle) / sinAngle;
  }
  // Applied to b's weight only, which blends towards -b when the dot product was negative.
  weightB *= sign;
  *out = {weightA * a->x + weightB * b->x, weightA * a->y + weightB * b->y, weightA * a->z + weightB * b->z,
          weightA * a->w + weightB * b->w};
  return out;
}

D3DXVECTOR4* D3DXVec3Transform(D3DXVECTOR4* out, const D3DXVECTOR3* v, const D3DXMATRIX* m) {
  // w = 1 lets the matrix's fourth row add translation; the result keeps its w with no divide.
  const D3DXVECTOR4 point{v->x, v->y, v->z, 1};
  return D3DXVec4Transform(out, &point, m);
}

D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* out, const D3DXVECTOR4* v, const D3DXMATRIX* m) {
  const float(&a)[4][4] = m->m;
  const D3DXVECTOR4 r{v->x * a[0][0] + v->y * a[1][0] + v->z * a[2][0] + v->w * a[3][0],
                      v->x * a[0][1] + v->y * a[1][1] + v->z * a[2][1] + v->w * a[3][1],
                      v->x * a[0][2] + v->y * a[1][2] + v->z * a[2][2] + v->w * a[3][2],
                      v->x * a[0][3] + v->y * a[1][3] + v->z * a[2][3] + v->w * a[3][3]};
  *out = r;
  return out;
}

D3DXMATRIX* D3DXMatrixPerspectiveFovLH(D3DXMATRIX* out, float fovY, float aspect, float zNear, float zFar) {
  // A vertical field of view of pi/2 gives yScale 1.
  const float yScale = 1 / std::tan(fovY / 2);
  // A view depth z gives z' = z * depthScale - zNear * depthScale and w = z (from _34), so z' / w
  // is 0 at zNear and 1 at zFar.
  const float depthScale = zFar / (zFar - zNear);
  *out = MakeMatrix(yScale / aspect, 0, 0, 0, yScale, 0, 0, 0, depthScale);
  out->_34 = 1;
  out->_43 = -zNear * depthScale;
  out->_44 = 0;
  return out;
}

D3DXMATRIX* D3DXMatrixOrthoOffCenterLH(D3DXMATRIX* out, float left, float right, float bottom, float top,
                                       float zNear, float zFar) {
  *out = MakeMatrix(2 / (right - left), 0, 0, 0, 2 / (top - bottom), 0, 0, 0, 1 / (zFar - zNear));
  // Maps left..right to -1..1, bottom..top to -1..1 and zNear..zFar to 0..1. With left 0 and right
  // 800, x = 400 gives 400 * 2/800 - 1 = 0.
  out->_41 = (left + right) / (left - right);
  out->_42 = (top + bottom) / (bottom - top);
  out->_43 = zNear / (zNear - zFar);
  return out;
}

D3DXVECTOR3* D3DXVec3Unproject(D3DXVECTOR3* out, const D3DXVECTOR3* v, const D3DVIEWPORT9* viewport,
                               const D3DXMATRIX* projection, const D3DXMATRIX* view, const D3DXMATRIX* world) {
  D3DXMATRIX transform;
  // World, then view, then projection, the order a point passes through them; a null matrix is
  // skipped and so counts as the identity.
  for (const D3DXMATRIX* m : {world, view, projection}) {
    if (m != nullptr) D3DXMatrixMultiply(&transform, &transform, m);
  }
  // A singular combined matrix returns nullptr and leaves out unchanged.
  if (D3DXMatrixInverse(&transform, nullptr, &transform) == nullptr) return nullptr;
  const float depthRange = viewport->MaxZ - viewport->MinZ;
  // With viewport 0, 0, 800, 600, the point (400, 300) maps to (0, 0). y is flipped because screen
  // rows grow downward, and z goes from MinZ..MaxZ to 0..1.
  const D3DXVECTOR4 clip{(v->x - float(viewport->X)) / float(viewport->Width) * 2 - 1,
                         1 - (v->y - float(viewport->Y)) / float(viewport->Height) * 2,
                         depthRange != 0 ? (v->z - viewport->MinZ) / depthRange : v->z, 1};
  D3DXVECTOR4 point;
  D3DXVec4Transform(&point, &clip, &transform);
  *out = {point.x / point.w, point.y / point.w, point.z / point.w};
  return out;
}
