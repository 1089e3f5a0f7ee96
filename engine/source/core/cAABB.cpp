/*
 * Axis-aligned box operations: building from two points, merging, listing corners, transforming,
 * and testing against rays and segments. Transform takes the bounds of the eight transformed
 * corners, so the new box contains the transformed one. RayHit uses slabs, narrowing an entry and
 * exit distance axis by axis. HitsSegment runs separating-axis tests on the three box axes and on
 * three cross products with the segment's direction.
 */
#include "source/core/cAABB.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "source/core/MathUtils.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

D3DXVECTOR3 PerAxisMin(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}

D3DXVECTOR3 PerAxisMax(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

struct cSlab {
  float enter, exit;
};

// Distances along the ray to the two faces of one slab. A zero direction gives infinite distances,
// picked by hand so that an origin on a face never yields 0 / 0.
cSlab SlabDistances(float low, float high, float origin, float direction) {
  if (direction == 0) {
    // An origin between the faces gives -infinity and +infinity, so that axis never narrows the
    // hit.
    return {low - origin <= 0 ? -kInfinity : kInfinity, high - origin >= 0 ? kInfinity : -kInfinity};
  }
  cSlab slab{(low - origin) / direction, (high - origin) / direction};
  // A negative direction meets the high face first, so the two distances swap.
  if (direction < 0) std::swap(slab.enter, slab.exit);
  return slab;
}

// Separation of the segment from the box on the axis u x (box axis), given in the two other
// components of w (box centre minus segment centre), u and the half extent.
bool SeparatedOnCrossAxis(float w1, float w2, float u1, float u2, float h1, float h2) {
  return std::fabs(w1 * u2 - w2 * u1) > h1 * std::fabs(u2) + h2 * std::fabs(u1);
}

}  // namespace

void cAABB::SetFromPoints(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  min = PerAxisMin(a, b);
  max = PerAxisMax(a, b);
}

void cAABB::Merge(const cAABB& other) {
  min = PerAxisMin(min, other.min);
  max = PerAxisMax(max, other.max);
}

D3DXVECTOR3 cAABB::GetCorner(int index) const {
  switch (index) {
    case 0:
      return min;
    case 1:
      return {min.x, min.y, max.z};
    case 2:
      return {max.x, min.y, min.z};
    case 3:
      return {min.x, max.y, min.z};
    case 4:
      return {max.x, max.y, min.z};
    case 5:
      return {max.x, min.y, max.z};
    case 6:
      return {min.x, max.y, max.z};
    default:
      return max;
  }
}

void cAABB::Transform(const D3DXMATRIX& matrix) {
  cAABB bounds;
  // All eight corners are needed because a rotation can move any of them to an extreme.
  for (int i = 0; i < 8; ++i) {
    D3DXVECTOR3 corner;
    Vec3Transform(corner, GetCorner(i), matrix);
    bounds.min = PerAxisMin(bounds.min, corner);
    bounds.max = PerAxisMax(bounds.max, corner);
  }
  *this = bounds;
}

bool cAABB::RayHit(const cRay& ray, float& t) const {
  const cSlab x = SlabDistances(min.x, max.x, ray.origin.x, ray.direction.x);
  const cSlab y = SlabDistances(min.y, max.y, ray.origin.y, ray.direction.y);
  // Disjoint x and y intervals mean the ray misses, before z is computed at all.
  if (y.exit < x.enter || x.exit < y.enter) return false;
  const float enter = std::max(x.enter, y.enter);
  const float exit = std::min(x.exit, y.exit);
  const cSlab z = SlabDistances(min.z, max.z, ray.origin.z, ray.direction.z);
  if (z.exit < enter || z.enter > exit) return false;
  t = std::max(enter, z.enter);
  // When the ray starts inside the box, the entry distance is negative and t becomes the exit
  // distance instead.
  if (t < 0) t = std::min(exit, z.exit);
  return true;
}

bool cAABB::HitsSegment(const cRay& segment) const {
  const D3DXVECTOR3& delta = segment.direction;
  const float length = Vec3Length(delta);
  // A zero-length segment gets a zero u, so the axis tests compare the point with the box alone
  // and every cross-axis test passes.
  const D3DXVECTOR3 u = length > 0 ? Vec3Scale(delta, 1 / length) : D3DXVECTOR3{};
  const D3DXVECTOR3 segmentCentre = Vec3Add(segment.origin, Vec3Scale(delta, 0.5f));
  const D3DXVECTOR3 half = Vec3Scale(Vec3Subtract(max, min), 0.5f);
  const D3DXVECTOR3 w = Vec3Subtract(GetBoxCenter(*this), segmentCentre);

  if (std::fabs(w.x) > std::fabs(u.x) * length + half.x) return false;
  if (std::fabs(w.y) > std::fabs(u.y) * length + half.y) return false;
  if (std::fabs(w.z) > std::fabs(u.z) * length + half.z) return false;
  // The cross-axis tests use the two components of w and u that lie off each box axis.
  if (SeparatedOnCrossAxis(w.y, w.z, u.y, u.z, half.y, half.z)) return false;
  if (SeparatedOnCrossAxis(w.z, w.x, u.z, u.x, half.z, half.x)) return false;
  return !SeparatedOnCrossAxis(w.x, w.y, u.x, u.y, half.x, half.y);
}

// The midpoint of min and max.
D3DXVECTOR3 GetBoxCenter(const cAABB& box) { return Vec3Scale(Vec3Add(box.min, box.max), 0.5f); }
