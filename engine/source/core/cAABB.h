#pragma once
// An axis-aligned bounding box, with the ray and segment tests that picking rests on.

#include "platform/render/D3dxMath.h"
#include "source/core/cRay.h"

struct cAABB {
  // Empty: merging any box into it gives that box.
  D3DXVECTOR3 min{3.4028235e38f, 3.4028235e38f, 3.4028235e38f};
  D3DXVECTOR3 max{-3.4028235e38f, -3.4028235e38f, -3.4028235e38f};

  void SetFromPoints(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
  void Merge(const cAABB& other);
  // Corners 0..7: (min, min, min), (min, min, max), (max, min, min), (min, max, min),
  // (max, max, min), (max, min, max), (min, max, max), (max, max, max).
  D3DXVECTOR3 GetCorner(int index) const;
  // Becomes the bounds of its eight corners transformed by the matrix.
  void Transform(const D3DXMATRIX& matrix);

  // Slab test. t is the entry distance; when that is negative (origin inside, or the box behind the
  // origin) t is the nearest exit distance instead.
  bool RayHit(const cRay& ray, float& t) const;
  // Separating-axis test of the segment {start, delta}. The segment's half-length is taken as the
  // whole |delta|, so it reaches from start - delta / 2 to start + 3 * delta / 2; callers rely on the
  // extra reach.
  bool HitsSegment(const cRay& segment) const;
};

D3DXVECTOR3 GetBoxCenter(const cAABB& box);
