#include "source/directx/emitter/cEmitter.h"

#include <algorithm>

#include "source/core/Random.h"
#include "source/directx/emitter/cEmitterDesc.h"

namespace {

constexpr size_t kReservedParticles = 1000;
constexpr float kRecordLifetime = 3;

}  // namespace

cEmitter::cEmitter(const cEmitterDesc* desc) {
  mRecord.attributes.lifetime = kRecordLifetime;
  mRecord.attributes.color = {1, 1, 1, 1};
  for (float& weight : mRecord.randomWeights) weight = RandomFloat();
  mRecord.alternativeChoice.fill(-1);
  mParticles.reserve(kReservedParticles);
  SetDesc(desc);
}

void cEmitter::SetDesc(const cEmitterDesc* desc) {
  mDesc = desc;
  mDesc->ResetDefaults(mRecord.attributes);
  mDuration = std::max(mDesc->Duration(), 0.0f);
  mSpawnBoxEnabled = false;
}
