#include "source/directx/TrianglePicking.h"

#include <algorithm>
#include <cmath>

#include "source/core/MathUtils.h"

namespace {

constexpr float kPlaneEpsilon = 0.0001f;
constexpr float kDeterminantBand = 0.00001f;
constexpr float kEdgeEpsilon = 0.00001f;

struct cPlanar {
  float a, b;
};

// The two axes of a point that show the triangle largest: those other than the normal's largest
// component (x wins ties with y; z only when strictly larger).
cPlanar Project(const D3DXVECTOR3& v, const D3DXVECTOR3& normal) {
  const float nx = std::fabs(normal.x), ny = std::fabs(normal.y), nz = std::fabs(normal.z);
  float largest = nx >= ny ? nx : ny;
  if (nz > largest) largest = nz;
  if (std::fabs(largest - nx) < kPlaneEpsilon) return {v.y, v.z};
  if (std::fabs(largest - ny) < kPlaneEpsilon) return {v.x, v.z};
  return {v.x, v.y};
}

// The barycentric test of a plane point q (relative to p0) against the edges e1 and e2, all
// projected on the same two axes.
bool InsideTriangle(cPlanar q, cPlanar e1, cPlanar e2) {
  float u = 0, v = 0;
  if (std::fabs(e1.a) >= kPlaneEpsilon) {
    const float denominator = e2.b * e1.a - e2.a * e1.b;
    if (denominator == 0) return false;
    v = (e1.a * q.b - q.a * e1.b) / denominator;
    if (v < 0 || v > 1) return false;
    u = (q.a - v * e2.a) / e1.a;
  } else {
    if (e2.a == 0 || e1.b == 0) return false;
    v = q.a / e2.a;
    if (v < 0 || v > 1) return false;
    u = (q.b - v * e2.b) / e1.b;
  }
  return u >= 0 && u + v <= 1;
}

// Where the ray's line crosses the edge's line in the x-y plane, when that lies on the edge: its
// distance from the origin, in multiples of the direction's length.
bool RayEdgeDistance(const cRay& ray, const D3DXVECTOR3& a, const D3DXVECTOR3& b, float& t) {
  const D3DXVECTOR3& o = ray.origin;
  const D3DXVECTOR3& d = ray.direction;
  const float f = d.y * (a.x - b.x) + d.x * (b.y - a.y);
  if (std::fabs(f) < kEdgeEpsilon) return false;
  const float l = d.x * o.y - o.x * d.y;
  const float m = b.x * a.y - a.x * b.y;
  const float x = (-d.x * m - (a.x - b.x) * l) / f;
  const float y = ((b.y - a.y) * l - d.y * m) / f;
  const auto between = [](float value, float end1, float end2) {
    return std::min(end1, end2) <= value && value <= std::max(end1, end2);
  };
  if (!between(x, a.x, b.x) || !between(y, a.y, b.y)) return false;
  t = Vec3Length({x - o.x, y - o.y, -o.z}) / Vec3Length(d);
  return true;
}

}  // namespace

bool RayHitsTriangle(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const cRay& ray) {
  const D3DXVECTOR3 e1 = Vec3Subtract(p1, p0), e2 = Vec3Subtract(p2, p0);
  D3DXVECTOR3 normal;
  Vec3Cross(e1, e2, normal);
  float constant = -Vec3Dot(normal, p0);
  const float length = Vec3Length(normal);
  if (length > kPlaneEpsilon) {
    normal = Vec3Scale(normal, 1 / length);
    constant /= length;
  }
  const float denominator = Vec3Dot(normal, ray.direction);
  if (std::fabs(denominator) < kPlaneEpsilon) return false;
  const float t = -(Vec3Dot(normal, ray.origin) + constant) / denominator;
  if (t <= 0) return false;
  const D3DXVECTOR3 q = Vec3Subtract(Vec3Add(ray.origin, Vec3Scale(ray.direction, t)), p0);
  return InsideTriangle(Project(q, normal), Project(e1, normal), Project(e2, normal));
}

bool RayTriangleDistance(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const cRay& ray,
                         float& t) {
  const D3DXVECTOR3 e1 = Vec3Subtract(p1, p0), e2 = Vec3Subtract(p2, p0);
  D3DXVECTOR3 h;
  Vec3Cross(ray.direction, e2, h);
  const float determinant = Vec3Dot(e1, h);
  if (determinant > -kDeterminantBand && determinant < kDeterminantBand) {
    // Along the plane: the nearest edge the ray's line crosses.
    float nearest = kNoHitDistance, edge = 0;
    bool hit = false;
    for (const auto& [a, b] : {std::pair{&p0, &p1}, {&p1, &p2}, {&p0, &p2}}) {
      if (!RayEdgeDistance(ray, *a, *b, edge)) continue;
      hit = true;
      nearest = std::min(nearest, edge);
    }
    if (hit) t = nearest;
    return hit;
  }
  const float f = 1 / determinant;
  const D3DXVECTOR3 s = Vec3Subtract(ray.origin, p0);
  const float u = f * Vec3Dot(s, h);
  if (u < 0 || u > 1) return false;
  D3DXVECTOR3 q;
  Vec3Cross(s, e1, q);
  const float v = f * Vec3Dot(ray.direction, q);
  if (!(v >= 0 && u + v <= 1)) return false;
  t = f * Vec3Dot(e2, q);
  return true;
}
