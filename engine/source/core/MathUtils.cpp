/*
 * Wraps the D3DX routines and plain float arithmetic for vectors, planes, matrices and
 * quaternions, and tests rays against planes and polygons. RayHitsPolygon builds the plane from
 * the polygon's first three points, lets RayHitsPlane find where the ray meets it, then counts
 * through CrossEdge how often a ray from that point towards +x crosses the edges in the x-y plane:
 * an odd count is inside, and any boundary touch is outside. The small constants guard divisions
 * by near-zero lengths and rays nearly parallel to a plane.
 */
#include "source/core/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMinNormalLength = 0.00001f;
constexpr float kMinRayPlaneCosine = 0.0001f;
constexpr float kPolygonEdgeTolerance = 0.00001f;

bool SamePoint(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

void ScalePlane(D3DXPLANE& plane, float factor) {
  plane.a *= factor, plane.b *= factor, plane.c *= factor, plane.d *= factor;
}

enum class EdgeCrossing { kNone, kOne, kTwo, kBoundary };

// How the horizontal ray from `hit` towards +x meets the edge from `start` to `end`; `next` follows
// `end` around the polygon and decides whether a ray through `end` crosses or only grazes it.
EdgeCrossing CrossEdge(const D3DXVECTOR3& hit, const D3DXVECTOR3& start, const D3DXVECTOR3& end,
                       const D3DXVECTOR3& next) {
  // A hit on a vertex is boundary at once.
  if (SamePoint(hit, start)) return EdgeCrossing::kBoundary;
  // A horizontal edge lies along the ray and cannot be crossed; a hit on it is boundary, otherwise
  // only the end-vertex rule below can count it.
  if (start.y == end.y) {
    const bool onEdge =
        hit.y == start.y && InRange(hit.x, std::min(start.x, end.x), std::max(start.x, end.x));
    if (onEdge) return EdgeCrossing::kBoundary;
  }
  // Strictly between the ends' y values, the ray passes the edge's interior rather than a vertex;
  // the x test drops edges lying wholly left of the hit.
  const bool strictlyBetween = hit.y > std::min(start.y, end.y) && hit.y < std::max(start.y, end.y);
  if (strictlyBetween && hit.x <= std::max(start.x, end.x)) {
    // A vertical edge needs no interpolation: since hit.x is at most its x, the hit is either on
    // it or left of it.
    if (start.x == end.x) return hit.x == start.x ? EdgeCrossing::kBoundary : EdgeCrossing::kOne;
    // Where the edge reaches the hit's y: from (0,0) to (4,2) at y=1, edgeX is 2, so a hit at x=1
    // crosses once and one at x=3 not at all.
    const float edgeX = start.x + (hit.y - start.y) * (end.x - start.x) / (end.y - start.y);
    if (std::fabs(edgeX - hit.x) < kPolygonEdgeTolerance) return EdgeCrossing::kBoundary;
    return hit.x < edgeX ? EdgeCrossing::kOne : EdgeCrossing::kNone;
  }
  // A ray through the end vertex counts once when the vertices before and after it lie on opposite
  // sides of the ray's line (or on it), and twice, leaving the parity unchanged, when both lie on
  // one side, a graze. The loop makes each vertex the end of exactly one edge.
  if (hit.y == end.y && hit.x <= end.x) {
    const bool neighboursOnOppositeSides =
        InRange(hit.y, std::min(start.y, next.y), std::max(start.y, next.y));
    return neighboursOnOppositeSides ? EdgeCrossing::kOne : EdgeCrossing::kTwo;
  }
  return EdgeCrossing::kNone;
}

}  // namespace

float FAbs(float value) { return std::fabs(value); }

float SqrtF(float value) { return std::sqrt(value); }

// Ordering the bounds first keeps std::clamp's requirement that the low bound not exceed the high
// one: Clamp(15, 10, 0) gives 10, Clamp(5, 10, 0) gives 5.
float Clamp(float value, float a, float b) { return std::clamp(value, std::min(a, b), std::max(a, b)); }

bool InRange(float value, float min, float max) { return min <= value && value <= max; }

D3DXVECTOR3 Vec3Add(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

D3DXVECTOR3 Vec3Subtract(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

D3DXVECTOR3 Vec3Scale(const D3DXVECTOR3& v, float factor) {
  return {v.x * factor, v.y * factor, v.z * factor};
}

float Vec3Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

float Vec3Length(const D3DXVECTOR3& v) { return std::sqrt(Vec3Dot(v, v)); }

void Vec3Normalize(D3DXVECTOR3& v) {
  const float length = Vec3Length(v);
  if (length > kMinNormalLength) v = Vec3Scale(v, 1 / length);
}

void Vec3Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b, D3DXVECTOR3& out) {
  out = {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vec3Angle(const D3DXVECTOR3& a, const D3DXVECTOR3& b) {
  // Rounding can push the cosine of (anti)parallel vectors just past 1, where acos gives NaN.
  return std::acos(std::clamp(Vec3Dot(a, b) / (Vec3Length(a) * Vec3Length(b)), -1.0f, 1.0f));
}

void Vec3Transform(D3DXVECTOR3& out, const D3DXVECTOR3& v, const D3DXMATRIX& m) {
  D3DXVECTOR4 transformed;
  D3DXVec3Transform(&transformed, &v, &m);
  out = {transformed.x, transformed.y, transformed.z};
}

D3DXVECTOR3 TranslationOf(const D3DXMATRIX& m) { return {m._41, m._42, m._43}; }

void Vec4Transform(D3DXVECTOR4& out, const D3DXVECTOR4& v, const D3DXMATRIX& m) {
  D3DXVec4Transform(&out, &v, &m);
}

void PlaneFromNormalPoint(const D3DXVECTOR3& normal, const D3DXVECTOR3& point, D3DXPLANE& out) {
  // Scaling d with the normal keeps the same plane while its normal becomes unit length; a
  // near-zero normal leaves the plane unscaled.
  out = {normal.x, normal.y, normal.z, -Vec3Dot(normal, point)};
  const float length = Vec3Length(normal);
  if (length > kMinNormalLength) ScalePlane(out, 1 / length);
}

void PlaneFromPoints(const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const D3DXVECTOR3& p3, D3DXPLANE& out) {
  D3DXVECTOR3 normal;
  // The normal is (p2 - p1) x (p3 - p1), so its direction follows the points' winding, and d =
  // -normal . p1 puts p1 on the plane.
  Vec3Cross(Vec3Subtract(p2, p1), Vec3Subtract(p3, p1), normal);
  out = {normal.x, normal.y, normal.z, -Vec3Dot(normal, p1)};
  PlaneNormalize(out);
}

void PlaneNormalize(D3DXPLANE& plane) {
  const float length = Vec3Length({plane.a, plane.b, plane.c});
  if (length >= kMinNormalLength) ScalePlane(plane, 1 / length);
}

void MatrixMultiply(D3DXMATRIX& out, const D3DXMATRIX& a, const D3DXMATRIX& b) {
  D3DXMatrixMultiply(&out, &a, &b);
}

void QuaternionSlerp(D3DXQUATERNION& out, const D3DXQUATERNION& a, const D3DXQUATERNION& b, float t) {
  D3DXQuaternionSlerp(&out, &a, &b, t);
}

void QuaternionFromMatrix(const D3DXMATRIX& m, D3DXQUATERNION& out) {
  D3DXQuaternionRotationMatrix(&out, &m);
}

bool RayHitsPlane(const D3DXPLANE& plane, const cRay& ray, float& t) {
  const D3DXVECTOR3 normal{plane.a, plane.b, plane.c};
  const float cosine = Vec3Dot(normal, ray.direction);
  // A near-parallel ray is rejected before the division, and t keeps its old value.
  if (std::fabs(cosine) < kMinRayPlaneCosine) return false;
  // E.g. plane z=0 as (0,0,1,0), origin (0,0,5), direction (0,0,-1): cosine is -1, and t = -(5 +
  // 0) / -1 = 5.
  t = -(Vec3Dot(normal, ray.origin) + plane.d) / cosine;
  return t > 0;
}

bool RayHitsPolygon(const D3DXVECTOR3* points, int count, const cRay& ray, float& t) {
  if (!points || count < 3) return false;
  D3DXPLANE plane;
  // Collinear first points give a zero normal, which PlaneNormalize leaves unscaled, so
  // RayHitsPlane sees a cosine of 0 and rejects the ray.
  PlaneFromPoints(points[0], points[1], points[2], plane);
  if (!RayHitsPlane(plane, ray, t)) return false;

  const D3DXVECTOR3 hit = Vec3Add(ray.origin, Vec3Scale(ray.direction, t));
  int crossings = 0;
  // i runs to count so the closing edge from the last point back to the first is included; the
  // modulo also wraps the successor of each end vertex.
  for (int i = 1; i <= count; ++i) {
    switch (CrossEdge(hit, points[i - 1], points[i % count], points[(i + 1) % count])) {
      case EdgeCrossing::kBoundary:
        return false;
      case EdgeCrossing::kOne:
        crossings += 1;
        break;
      case EdgeCrossing::kTwo:
        crossings += 2;
        break;
      case EdgeCrossing::kNone:
        break;
    }
  }
  // An odd count is inside: a ray from the centre of a square crosses its right edge once.
  return crossings % 2 == 1;
}
