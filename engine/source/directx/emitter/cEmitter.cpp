/*
 * Runs one emitter per frame. Update advances and wraps the cycle clock and births owed particles
 * through Emit and BearParticle. The description then clears the record and runs its emitter
 * modifiers before its particle modifiers. Finally every particle is integrated and the dead are
 * removed by swapping in the last one. mRecord holds the emitter-level values that each particle
 * adds to its own, and its lifetime is put back after every frame.
 */
#include "source/directx/emitter/cEmitter.h"

#include <algorithm>
#include <cmath>

#include "source/core/Random.h"
#include "source/directx/emitter/ParticleGeometry.h"
#include "source/directx/emitter/cEmitterDesc.h"

namespace {

constexpr size_t kReservedParticles = 1000;
constexpr float kRecordLifetime = 3;
// A cycle shorter than this wraps to the frame step.
constexpr float kShortestCycle = 0.00001f;
const cColor kWhite = {1, 1, 1, 1};
constexpr float kCornerUvs[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};

// The attributes the modifiers rebuild every frame; origin, lifetime and age stay.
void ResetFrameAttributes(cParticleAttributes& attributes) {
  attributes.position = attributes.velocity = attributes.acceleration = D3DXVECTOR3();
  attributes.angle = attributes.angularVelocity = attributes.angularAcceleration = 0;
  attributes.size = attributes.accelerationFactor = 0;
  attributes.color = kWhite;
}

// An empty or inverted range gives low, so a zero half-extent returns the emitter position
// exactly.
float RandomBetween(float low, float high) { return low >= high ? low : low + RandomFloat() * (high - low); }

}  // namespace

cEmitter::cEmitter(const cEmitterDesc* desc) {
  mRecord.attributes.lifetime = kRecordLifetime;
  mRecord.attributes.color = kWhite;
  // The record's weights are drawn once, at construction, and kept for the emitter's life.
  for (float& weight : mRecord.randomWeights) weight = RandomFloat();
  mRecord.alternativeChoice.fill(-1);
  mParticles.reserve(kReservedParticles);
  SetDesc(desc);
}

void cEmitter::SetDesc(const cEmitterDesc* desc) {
  mDesc = desc;
  mDesc->ResetDefaults(mRecord.attributes);
  // A negative description duration is clamped to 0.
  mDuration = std::max(mDesc->Duration(), 0.0f);
  mSpawnBoxEnabled = false;
}

void cEmitter::Update(const D3DXVECTOR3& position, const cBillboardBasis& basis, float dt,
                      uint32_t& particleCount, bool loop, const cColor& tint) {
  const float lifetimeAtStart = mRecord.attributes.lifetime;
  mStep = dt;
  mTime += dt;
  bool wrapped = false;
  // Example: with duration 2, time 1.9 and dt 0.3, time becomes 2.2 and wraps to 0.2. The
  // emitter-level modifiers then step only 0.2, across the new cycle.
  if (mTime >= mDuration && loop) {
    // A step longer than a whole cycle starts the next cycle at the step itself.
    if (std::fabs(mDuration) < kShortestCycle || mTime - mDuration >= mDuration) {
      mTime = dt;
    } else {
      mTime -= mDuration;
    }
    mStep = mTime;
    wrapped = true;
  }
  // Births happen only inside the cycle or on the wrapping frame; once a non-looping cycle ends,
  // the owed fraction is dropped.
  if (mDuration > mTime || wrapped) {
    Emit(position);
  } else {
    mAccumulator = 0;
  }

  mDesc->BeginFrame(mRecord.attributes, mAccumulator, mStep, tint);
  // Particle attributes are zeroed (colour white) so the particle modifiers rebuild them from
  // scratch; origin, lifetime and age survive.
  for (cEmitterParticle& particle : mParticles) ResetFrameAttributes(particle.attributes);
  for (const auto& modifier : mDesc->EmitterModifiers()) modifier->Apply(*this);
  for (const auto& modifier : mDesc->ParticleModifiers()) modifier->Apply(*this);

  // A dead particle's slot takes the last particle, which is examined in the same pass.
  for (size_t i = 0; i < mParticles.size();) {
    // Particles age by the full dt, not the wrapped step.
    if (IntegrateParticle(mParticles[i], mRecord.attributes, basis, dt)) {
      ++i;
      continue;
    }
    if (i + 1 != mParticles.size()) mParticles[i] = mParticles.back();
    mParticles.pop_back();
  }
  mRecord.attributes.lifetime = lifetimeAtStart;
  particleCount += static_cast<uint32_t>(mParticles.size());
}

void cEmitter::Emit(const D3DXVECTOR3& position) {
  // Only whole particles are born. Example: an accumulator of 2.7 births 2 and carries 0.7.
  const float owed = std::trunc(mAccumulator);
  // The negated test also returns on NaN.
  if (!(owed >= 1)) return;
  mAccumulator -= owed;
  if (!std::isfinite(mAccumulator)) mAccumulator = 0;
  // Example: a limit of 100 and 120 live particles give a room of 0, not an underflow.
  const size_t room = mParticleLimit - std::min(mParticles.size(), mParticleLimit);
  // Owed particles beyond the room are not kept; the accumulator has already lost them.
  const size_t count = owed < static_cast<float>(room) ? static_cast<size_t>(owed) : room;
  // Each particle draws only as many weights as the description has modifiers, 32 at most.
  const size_t weightCount = std::min<size_t>(mDesc->ModifierCount(), kRandomWeightCount);
  const size_t first = mParticles.size();
  mParticles.resize(first + count);
  for (size_t i = first; i < mParticles.size(); ++i) BearParticle(mParticles[i], position, weightCount);
}

D3DXVECTOR3 cEmitter::SpawnPoint(const D3DXVECTOR3& position) const {
  if (!mSpawnBoxEnabled) return position;
  const D3DXVECTOR3& half = mSpawnBoxHalfExtents;
  D3DXVECTOR3 point;
  point.z = RandomBetween(position.z - half.z, position.z + half.z);
  point.y = RandomBetween(position.y - half.y, position.y + half.y);
  point.x = RandomBetween(position.x - half.x, position.x + half.x);
  return point;
}

void cEmitter::BearParticle(cEmitterParticle& particle, const D3DXVECTOR3& position,
                            size_t weightCount) const {
  // The slot is reset whole, so nothing from an earlier occupant remains.
  particle = cEmitterParticle();
  particle.attributes.origin = SpawnPoint(position);
  particle.attributes.lifetime = mRecord.attributes.lifetime;
  particle.attributes.color = kWhite;
  for (size_t k = 0; k < 4; ++k) {
    particle.vertices[k].color = 0xFFFFFFFFu;
    particle.vertices[k].u = kCornerUvs[k][0];
    particle.vertices[k].v = kCornerUvs[k][1];
  }
  for (size_t i = 0; i < weightCount; ++i) particle.randomWeights[i] = RandomFloat();
  // Each parameter picks one of its alternatives uniformly: 3 alternatives give an index from 0 to
  // 2, and none gives -1.
  for (uint32_t param = 0; param < kEmitterParamCount; ++param) {
    const size_t alternatives = mDesc->Alternatives(static_cast<eEmitterParam>(param)).size();
    particle.alternativeChoice[param] =
        alternatives == 0 ? -1 : static_cast<int32_t>(Random() % alternatives);
  }
}
