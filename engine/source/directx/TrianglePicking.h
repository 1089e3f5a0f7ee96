#pragma once
// The ray tests that picking runs against the triangles of a mesh or a gscene node.

#include "platform/render/D3dxMath.h"
#include "source/core/cRay.h"

// True when the ray (t > 0 along the direction, without end) crosses the triangle's plane
// inside the triangle, edges included. A ray along the plane misses.
bool RayHitsTriangle(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const cRay& ray);

// Where the ray's line meets the triangle, as the ray parameter t (the point is origin + t ·
// direction), negative behind the origin. A ray along the triangle's plane is tested against its
// edges in the x-y plane instead, and the nearest crossing's distance is given in the same units.
bool RayTriangleDistance(const D3DXVECTOR3& p0, const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const cRay& ray,
                         float& t);

// The distance that stands for no hit in RayTriangleDistance's searches.
constexpr float kNoHitDistance = 100000.0f;
