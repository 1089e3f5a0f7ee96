/*
 * Builds camera-facing squares for particles. BuildBillboardBasis reads the camera's axes from the
 * view matrix and precomputes four unit-square corners, once per frame. IntegrateParticle then
 * sums each particle's own attributes with the emitter's record and evaluates the motion in closed
 * form as start + velocity·age + acceleration·factor·age²/2. It writes the four rotated corner
 * vertices and a depth measured along the camera's forward axis. The basis has to be built before
 * any particle of the frame is integrated.
 */
#include "source/directx/emitter/ParticleGeometry.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorPacking.h"
#include "source/core/MathUtils.h"

namespace {

D3DXVECTOR3 Negated(const D3DXVECTOR3& v) { return {-v.x, -v.y, -v.z}; }

}  // namespace

cBillboardBasis BuildBillboardBasis(const D3DXMATRIX& view) {
  cBillboardBasis basis;
  basis.right = {view._11, view._21, view._31};
  basis.up = {view._12, view._22, view._32};
  basis.forward = {view._13, view._23, view._33};
  basis.origin = {view._14, view._24, view._34};
  // The corner order matches kCornerUvs in cEmitter, so corner k gets uv k: -right - up takes
  // (1,1) and right + up takes (0,0).
  basis.corners[0] = Vec3Subtract(Negated(basis.right), basis.up);
  basis.corners[1] = Vec3Add(Negated(basis.right), basis.up);
  basis.corners[2] = Vec3Add(basis.right, basis.up);
  basis.corners[3] = Vec3Subtract(basis.right, basis.up);
  return basis;
}

bool IntegrateParticle(cEmitterParticle& particle, const cParticleAttributes& record,
                       const cBillboardBasis& basis, float dt) {
  cParticleAttributes& own = particle.attributes;
  // Age advances first, so a particle born this frame is placed at age dt, not 0.
  own.age += dt;
  const float age = own.age;
  const float halfAgeSquared = age * age * 0.5f;

  // Example: an own red of 0.5 and a record (tint) red of 1 give a red of 0.5.
  const uint32_t packed =
      PackColor(std::min(own.color.a, record.color.a), std::min(own.color.r, record.color.r),
                std::min(own.color.g, record.color.g), std::min(own.color.b, record.color.b));
  // The corners reach ±half along right and up, so with unit axes a record size of 100 and an own
  // size of 0 give half 50 and a square 100 wide.
  const float half = (record.size + own.size) * 0.5f;
  const float factor = record.accelerationFactor + own.accelerationFactor;

  D3DXVECTOR3 position = Vec3Add(record.position, own.position);
  position = Vec3Add(position, Vec3Scale(Vec3Add(record.velocity, own.velocity), age));
  // Example: at age 2 with factor 1 the summed acceleration is scaled by 2.
  position =
      Vec3Add(position, Vec3Scale(Vec3Add(record.acceleration, own.acceleration), factor * halfAgeSquared));
  position = Vec3Add(position, own.origin);
  // The signed distance from the basis origin along forward.
  particle.depth = Vec3Dot(basis.forward, Vec3Subtract(position, basis.origin));

  // The angle turns the square about the world z axis; the acceleration factor does not apply.
  const float angle = (record.angle + own.angle) + (record.angularVelocity + own.angularVelocity) * age +
                      (record.angularAcceleration + own.angularAcceleration) * halfAgeSquared;
  // Only x and y of each corner offset are rotated; z passes through unchanged.
  const float cosine = std::cos(angle), sine = std::sin(angle);
  for (size_t k = 0; k < 4; ++k) {
    const D3DXVECTOR3 offset = Vec3Scale(basis.corners[k], half);
    cEmitterVertex& vertex = particle.vertices[k];
    vertex.x = position.x + (cosine * offset.x - sine * offset.y);
    vertex.y = position.y + (cosine * offset.y + sine * offset.x);
    vertex.z = position.z + offset.z;
    vertex.color = packed;
  }
  // Example: with lifetime 1 the particle is kept while its age is below 1 and dropped on the
  // frame its age reaches 1.
  return own.lifetime > own.age;
}
