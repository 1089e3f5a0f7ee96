#pragma once
// Vector, plane, matrix and quaternion helpers over the D3DX math types, and ray tests against
// planes and polygons.

#include "platform/render/D3dxMath.h"
#include "source/core/cRay.h"

float FAbs(float value);
float SqrtF(float value);
float Clamp(float value, float a, float b);  // a and b in either order
bool InRange(float value, float min, float max);

D3DXVECTOR3 Vec3Add(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
D3DXVECTOR3 Vec3Subtract(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
D3DXVECTOR3 Vec3Scale(const D3DXVECTOR3& v, float factor);
float Vec3Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
float Vec3Length(const D3DXVECTOR3& v);
// Leaves vectors of length 0.00001 or less unchanged.
void Vec3Normalize(D3DXVECTOR3& v);
void Vec3Cross(const D3DXVECTOR3& a, const D3DXVECTOR3& b, D3DXVECTOR3& out);
// Radians, from 0 to pi.
float Vec3Angle(const D3DXVECTOR3& a, const D3DXVECTOR3& b);
// (x, y, z, 1) * m, keeping x, y and z without dividing by w.
void Vec3Transform(D3DXVECTOR3& out, const D3DXVECTOR3& v, const D3DXMATRIX& m);
void Vec4Transform(D3DXVECTOR4& out, const D3DXVECTOR4& v, const D3DXMATRIX& m);
// The translation row of a matrix: where it moves the origin.
D3DXVECTOR3 TranslationOf(const D3DXMATRIX& m);

void PlaneFromNormalPoint(const D3DXVECTOR3& normal, const D3DXVECTOR3& point, D3DXPLANE& out);
void PlaneFromPoints(const D3DXVECTOR3& p1, const D3DXVECTOR3& p2, const D3DXVECTOR3& p3, D3DXPLANE& out);
void PlaneNormalize(D3DXPLANE& plane);

void MatrixMultiply(D3DXMATRIX& out, const D3DXMATRIX& a, const D3DXMATRIX& b);  // a first, then b
void QuaternionSlerp(D3DXQUATERNION& out, const D3DXQUATERNION& a, const D3DXQUATERNION& b, float t);
void QuaternionFromMatrix(const D3DXMATRIX& m, D3DXQUATERNION& out);

// True when the ray meets the plane in front of its origin (t > 0); t is set whenever the ray is
// not parallel to the plane.
bool RayHitsPlane(const D3DXPLANE& plane, const cRay& ray, float& t);
// True when the ray meets the polygon's plane (taken from its first three points) at a point inside
// the polygon as seen along z; points on the boundary are outside.
bool RayHitsPolygon(const D3DXVECTOR3* points, int count, const cRay& ray, float& t);
