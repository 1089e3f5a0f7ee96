/*
 * Derives the six planes from the columns of a combined matrix and tests a box against each plane
 * in turn. A box fails only when its corner lying farthest along some plane's normal is still
 * behind that plane.
 */
#include "source/core/cFrustum.h"

namespace {

// With row vectors, v * M gives clip x as v dotted with column 0, and likewise for y, z and w.
D3DXPLANE Column(const D3DXMATRIX& m, int col) {
  return {m.m[0][col], m.m[1][col], m.m[2][col], m.m[3][col]};
}

D3DXPLANE Add(const D3DXPLANE& p, const D3DXPLANE& q) { return {p.a + q.a, p.b + q.b, p.c + q.c, p.d + q.d}; }

D3DXPLANE Subtract(const D3DXPLANE& p, const D3DXPLANE& q) {
  return {p.a - q.a, p.b - q.b, p.c - q.c, p.d - q.d};
}

}  // namespace

// Clip space keeps -w <= x <= w, -w <= y <= w and 0 <= z <= w; each bound is one plane in world space.
void cFrustum::SetFromMatrix(const D3DXMATRIX& matrix) {
  const D3DXPLANE x = Column(matrix, 0), y = Column(matrix, 1), z = Column(matrix, 2), w = Column(matrix, 3);
  planes_[kLeft] = Add(w, x);
  planes_[kRight] = Subtract(w, x);
  planes_[kTop] = Subtract(w, y);
  planes_[kBottom] = Add(w, y);
  planes_[kFar] = Subtract(w, z);
  planes_[kNear] = z;
}

bool cFrustum::ContainsBox(const cAABB& box) const {
  for (const D3DXPLANE& plane : planes_) {
    // Picks the box corner farthest along the normal; for example a = -1 takes min.x.
    const float x = plane.a >= 0 ? box.max.x : box.min.x;
    const float y = plane.b >= 0 ? box.max.y : box.min.y;
    const float z = plane.c >= 0 ? box.max.z : box.min.z;
    if (plane.a * x + plane.b * y + plane.c * z + plane.d < 0) return false;
  }
  return true;
}
