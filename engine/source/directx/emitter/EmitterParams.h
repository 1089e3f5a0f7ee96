#pragma once
// The parameters an emitter effect's modifiers drive and the modes they drive them in, with the
// few facts about each that the reader, the modifiers and the emitter share.

#include <cstdint>

enum class eEmitterParam : uint32_t {
  Position,
  Velocity,
  Acceleration,
  Angle,
  AngularVelocity,
  AngularAcceleration,
  AccelerationFactor,
  Size,
  Color,
  EmissionRate,
  Lifetime,
  PositionX,
  PositionY,
  PositionZ,
  VelocityX,
  VelocityY,
  VelocityZ,
  AccelerationX,
  AccelerationY,
  AccelerationZ,
  SpawnBox,
};

enum class eModifierMode : uint32_t {
  Curve,
  CurveBlendFixed,
  CurveBlendRandom,
  Event,
  EventBlendFixed,
  EventBlendRandom,
  ParticleCurve,
  ParticleCurveBlendFixed,
  ParticleCurveBlendRandom,
};

constexpr uint32_t kEmitterParamCount = 21;
constexpr uint32_t kModifierModeCount = 9;
// The fixed random weights an emitter and each particle hold; a blend mode with a fixed weight
// picks one of them by its slot.
constexpr uint32_t kRandomWeightCount = 32;

// The number of a parameter or mode, as files and tables index them.
constexpr uint32_t operator+(eEmitterParam param) { return static_cast<uint32_t>(param); }
constexpr uint32_t operator+(eModifierMode mode) { return static_cast<uint32_t>(mode); }

// Modes 6 to 8 drive each particle by its age; the others drive the emitter by its cycle time.
constexpr bool IsParticleMode(eModifierMode mode) { return mode >= eModifierMode::ParticleCurve; }
// Modes whose keys come in pairs of equal time, blended by a weight.
constexpr bool IsBlendMode(eModifierMode mode) {
  return mode != eModifierMode::Curve && mode != eModifierMode::Event && mode != eModifierMode::ParticleCurve;
}
// Modes that take their blend weight from one of the fixed random weights.
constexpr bool UsesRandomSlot(eModifierMode mode) {
  return mode == eModifierMode::CurveBlendFixed || mode == eModifierMode::EventBlendFixed ||
         mode == eModifierMode::ParticleCurveBlendFixed;
}
constexpr bool IsVectorParam(eEmitterParam param) {
  return param == eEmitterParam::Position || param == eEmitterParam::Velocity ||
         param == eEmitterParam::Acceleration || param == eEmitterParam::SpawnBox;
}
constexpr bool IsAngleParam(eEmitterParam param) {
  return param == eEmitterParam::Angle || param == eEmitterParam::AngularVelocity ||
         param == eEmitterParam::AngularAcceleration;
}
