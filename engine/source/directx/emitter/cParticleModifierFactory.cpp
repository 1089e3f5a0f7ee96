/*
 * Registers a creator for every (mode, parameter) pair and decides what each one builds. The
 * family follows the parameter's value type: colour gets a colour modifier, vector parameters get
 * vector modifiers, and all others get scalar modifiers. The writer follows the parameter's
 * target. Position, velocity, acceleration, angles, size and acceleration factor are added to;
 * lifetime and colour are set; emission rate and spawn box act on the emitter itself. A pair
 * without a writer still gets a modifier, and Apply ignores it.
 */
#include "source/directx/emitter/cParticleModifierFactory.h"

#include <cmath>

#include "source/directx/emitter/cColorModifier.h"
#include "source/directx/emitter/cEmitter.h"
#include "source/directx/emitter/cScalarModifier.h"
#include "source/directx/emitter/cVectorModifier.h"

namespace {

using P = eEmitterParam;
using cScalarWriter = cScalarModifier::cWriter;
using cVectorWriter = cVectorModifier::cWriter;

// The writers: emitter-level modes write the emitter's record (or the emitter itself), particle
// modes the particle; every attribute but the colour and the lifetime is added to.

template <float cParticleAttributes::*kField>
void AddScalar(cEmitter&, cParticleAttributes& target, const float& value, eModifierMode) {
  // The field is a template argument, so each field gets its own capture-free function that fits
  // the plain function-pointer writer type.
  target.*kField += value;
}

template <D3DXVECTOR3 cParticleAttributes::*kField, float D3DXVECTOR3::*kComponent>
void AddComponent(cEmitter&, cParticleAttributes& target, const float& value, eModifierMode) {
  (target.*kField).*kComponent += value;
}

template <D3DXVECTOR3 cParticleAttributes::*kField>
void AddVector(cEmitter&, cParticleAttributes& target, const D3DXVECTOR3& value, eModifierMode) {
  D3DXVECTOR3& field = target.*kField;
  field = {field.x + value.x, field.y + value.y, field.z + value.z};
}

void SetLifetime(cEmitter&, cParticleAttributes& target, const float& value, eModifierMode) {
  target.lifetime = value;
}

// A rate in particles per second, or a burst of particles per event.
void OweParticles(cEmitter& emitter, cParticleAttributes&, const float& value, eModifierMode mode) {
  // Modes from Event onward are treated as bursts. A rate of 20 per second with a 0.05-second step
  // owes 1 particle per frame, while an event value of 5 owes 5 at once.
  const bool perEvent = mode >= eModifierMode::Event;
  emitter.AddToAccumulator(perEvent ? value : value * emitter.Step());
}

void OpenSpawnBox(cEmitter& emitter, cParticleAttributes&, const D3DXVECTOR3& value, eModifierMode) {
  // Absolute extents, so a negative authored size opens the same box as its positive one.
  emitter.OpenSpawnBox({std::fabs(value.x), std::fabs(value.y), std::fabs(value.z)});
}

void SetColor(cEmitter&, cParticleAttributes& target, const cColor& value, eModifierMode) {
  target.color = value;
}

using A = cParticleAttributes;
using V = D3DXVECTOR3;

cScalarWriter ScalarWriter(P param, eModifierMode mode) {
  switch (param) {
    case P::Angle:
      return AddScalar<&A::angle>;
    case P::AngularVelocity:
      return AddScalar<&A::angularVelocity>;
    case P::AngularAcceleration:
      return AddScalar<&A::angularAcceleration>;
    case P::AccelerationFactor:
      return AddScalar<&A::accelerationFactor>;
    case P::Size:
      return AddScalar<&A::size>;
    case P::EmissionRate:
      // In particle modes the emission rate gets no writer, so such a modifier never writes.
      return IsParticleMode(mode) ? nullptr : OweParticles;
    case P::Lifetime:
      return IsParticleMode(mode) ? nullptr : SetLifetime;
    case P::PositionX:
      return AddComponent<&A::position, &V::x>;
    case P::PositionY:
      return AddComponent<&A::position, &V::y>;
    case P::PositionZ:
      return AddComponent<&A::position, &V::z>;
    case P::VelocityX:
      return AddComponent<&A::velocity, &V::x>;
    case P::VelocityY:
      return AddComponent<&A::velocity, &V::y>;
    case P::VelocityZ:
      return AddComponent<&A::velocity, &V::z>;
    case P::AccelerationX:
      return AddComponent<&A::acceleration, &V::x>;
    case P::AccelerationY:
      return AddComponent<&A::acceleration, &V::y>;
    case P::AccelerationZ:
      return AddComponent<&A::acceleration, &V::z>;
    default:
      return nullptr;
  }
}

cVectorWriter VectorWriter(P param, eModifierMode mode) {
  switch (param) {
    case P::Position:
      return AddVector<&A::position>;
    case P::Velocity:
      return AddVector<&A::velocity>;
    case P::Acceleration:
      return AddVector<&A::acceleration>;
    case P::SpawnBox:
      return IsParticleMode(mode) ? nullptr : OpenSpawnBox;
    default:
      return nullptr;
  }
}

std::unique_ptr<cParticleModifier> MakeModifier(P param, eModifierMode mode, bool isAlternative) {
  // Colour is tested first, so it always pairs the colour family with SetColor.
  if (param == P::Color) return std::make_unique<cColorModifier>(param, mode, isAlternative, SetColor);
  if (IsVectorParam(param)) {
    return std::make_unique<cVectorModifier>(param, mode, isAlternative, VectorWriter(param, mode));
  }
  return std::make_unique<cScalarModifier>(param, mode, isAlternative, ScalarWriter(param, mode));
}

}  // namespace

cParticleModifierFactory::cParticleModifierFactory() {
  for (uint32_t mode = 0; mode < kModifierModeCount; ++mode) {
    for (uint32_t param = 0; param < kEmitterParamCount; ++param) {
      // Captures param and mode by value, so each stored creator builds its own pair long after
      // the loop ends.
      mCreators[mode][param] = [param, mode](bool isAlternative) {
        return MakeModifier(static_cast<P>(param), static_cast<eModifierMode>(mode), isAlternative);
      };
    }
  }
}

std::unique_ptr<cParticleModifier> cParticleModifierFactory::Create(uint32_t mode, uint32_t param,
                                                                    bool isAlternative) const {
  // Map lookups: a mode or parameter outside the registered range yields null rather than indexing
  // out of bounds.
  const auto byMode = mCreators.find(mode);
  if (byMode == mCreators.end()) return nullptr;
  const auto byParam = byMode->second.find(param);
  if (byParam == byMode->second.end()) return nullptr;
  return byParam->second(isAlternative);
}

cParticleModifierFactory* GetModifierFactory() { return cParticleModifierFactory::Instance(); }
