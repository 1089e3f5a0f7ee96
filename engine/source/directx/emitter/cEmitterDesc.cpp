/*
 * Reads and finishes one emitter description. Read fills the emitter and particle lists; the
 * factory creates each modifier from its parameter and mode, and the modifier then reads its own
 * keys. Finish derives the cycle length, the random slots and the alternative lists. The parameter
 * tables tie ResetDefaults and BeginFrame together: an undriven parameter keeps its default in the
 * record, while a driven one is cleared at each frame start for the modifiers to rebuild.
 */
#include "source/directx/emitter/cEmitterDesc.h"

#include <algorithm>

#include "source/core/StreamFunctions.h"
#include "source/directx/emitter/cEmitterParticle.h"
#include "source/directx/emitter/cParticleModifierFactory.h"

namespace {

// Parameter, mode, alternative byte and key count.
constexpr uint32_t kSmallestModifier = 4 + 4 + 1 + 4;
// Particles owed per second when no modifier drives the emission rate.
constexpr float kDefaultEmissionRate = 100;

using P = eEmitterParam;

// Ties a whole-vector parameter to its three component parameters and the record field, a
// pointer-to-member, that they write.
struct cVectorParams {
  P whole;
  std::array<P, 3> components;
  D3DXVECTOR3 cParticleAttributes::*field;
};
constexpr cVectorParams kVectorParams[] = {
    {P::Position, {P::PositionX, P::PositionY, P::PositionZ}, &cParticleAttributes::position},
    {P::Velocity, {P::VelocityX, P::VelocityY, P::VelocityZ}, &cParticleAttributes::velocity},
    {P::Acceleration,
     {P::AccelerationX, P::AccelerationY, P::AccelerationZ},
     &cParticleAttributes::acceleration},
};

struct cScalarParam {
  P param;
  float cParticleAttributes::*field;
  float defaultValue;
};
// The angle terms, the acceleration factor, the size and the lifetime: defaults when undriven,
// cleared every frame when driven.
constexpr cScalarParam kScalarParams[] = {
    {P::Angle, &cParticleAttributes::angle, 0},
    {P::AngularVelocity, &cParticleAttributes::angularVelocity, 0},
    {P::AngularAcceleration, &cParticleAttributes::angularAcceleration, 0},
    {P::AccelerationFactor, &cParticleAttributes::accelerationFactor, 1},
    {P::Size, &cParticleAttributes::size, 100},
    {P::Lifetime, &cParticleAttributes::lifetime, 1},
};

// Any axis above 1 selects z.
float& Component(D3DXVECTOR3& vector, size_t axis) {
  return axis == 0 ? vector.x : axis == 1 ? vector.y : vector.z;
}

std::string Describe(const char* listName, size_t index) {
  return std::string(listName) + " modifier " + std::to_string(index);
}

}  // namespace

void cEmitterDesc::Clear() {
  mDuration = 0;
  mEmitterModifiers.clear();
  mParticleModifiers.clear();
  mModifiedParams.reset();
  for (cAlternatives& alternatives : mAlternatives) alternatives.clear();
}

bool cEmitterDesc::Read(cStream& stream, std::string& failure) {
  // Clearing first stops driven bits and alternatives of an earlier read from lingering.
  Clear();
  if (ReadModifiers(stream, "emitter", mEmitterModifiers, failure) &&
      ReadModifiers(stream, "particle", mParticleModifiers, failure) && Finish(failure)) {
    return true;
  }
  // A partial read is discarded whole.
  Clear();
  return false;
}

bool cEmitterDesc::ReadModifiers(cStream& stream, const char* listName, cModifiers& list,
                                 std::string& failure) {
  uint32_t count = 0;
  if (!ReadCount(stream, kSmallestModifier, "emitter modifier", count)) {
    failure = std::string("the ") + listName + " modifier count does not fit";
    return false;
  }
  list.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t param = 0, mode = 0;
    uint8_t alternative = 0;
    if (!ReadUInt32(stream, param) || !ReadUInt32(stream, mode) || stream.Read(&alternative, 1) != 1) {
      failure = Describe(listName, i) + " is cut short";
      return false;
    }
    // Range-checked before the factory sees the numbers.
    if (param >= kEmitterParamCount || mode >= kModifierModeCount) {
      failure = Describe(listName, i) + " has parameter " + std::to_string(param) + " and mode " +
                std::to_string(mode);
      return false;
    }
    // A nonzero alternative byte makes the modifier an alternative.
    std::unique_ptr<cParticleModifier> modifier = GetModifierFactory()->Create(mode, param, alternative != 0);
    if (modifier == nullptr) {
      failure = Describe(listName, i) + " has no modifier class";
      return false;
    }
    // The parameter is marked before its keys are read; a key failure clears the whole description
    // anyway.
    mModifiedParams.set(param);
    // The modifier is owned by the list before ReadKeys, so a failing read still frees it.
    list.push_back(std::move(modifier));
    if (!list.back()->ReadKeys(stream)) {
      failure = "the keys of " + Describe(listName, i) + " are cut short or not finite";
      return false;
    }
  }
  return true;
}

bool cEmitterDesc::Finish(std::string& failure) {
  mDuration = 0;
  // Only emitter-level modifiers set the cycle; starting from 0 keeps it non-negative.
  for (const auto& modifier : mEmitterModifiers) mDuration = std::max(mDuration, modifier->Duration());

  if (!AssignRandomSlots(mEmitterModifiers, "emitter", false, failure) ||
      !AssignRandomSlots(mParticleModifiers, "particle", true, failure)) {
    return false;
  }

  for (cAlternatives& alternatives : mAlternatives) alternatives.clear();
  for (const auto& modifier : mParticleModifiers) {
    if (!modifier->IsAlternative()) continue;
    // Indices follow file order: the second Size alternative gets index 1.
    cAlternatives& alternatives = mAlternatives[+modifier->Param()];
    modifier->SetAlternativeIndex(static_cast<int32_t>(alternatives.size()));
    alternatives.push_back(modifier.get());
  }
  return true;
}

// The fixed blends of the emitter list (modes 1 and 4) number their slots among themselves, the
// fixed particle blends (mode 7) theirs; each slot picks one of the fixed random weights.
bool cEmitterDesc::AssignRandomSlots(const cModifiers& list, const char* listName, bool particleList,
                                     std::string& failure) {
  // Each list counts its slots from 0. Example: three fixed blends get 0, 1 and 2, and a 33rd
  // fails.
  uint32_t slot = 0;
  for (const auto& modifier : list) {
    const eModifierMode mode = modifier->Mode();
    const bool takesSlot =
        particleList ? mode == eModifierMode::ParticleCurveBlendFixed
                     : mode == eModifierMode::CurveBlendFixed || mode == eModifierMode::EventBlendFixed;
    if (!takesSlot) continue;
    if (slot == kRandomWeightCount) {
      failure = std::string("the ") + listName + " list has more than " + std::to_string(kRandomWeightCount) +
                " fixed blends";
      return false;
    }
    modifier->SetRandomSlot(slot++);
  }
  return true;
}

void cEmitterDesc::ResetDefaults(cParticleAttributes& record) const {
  for (const cScalarParam& scalar : kScalarParams) {
    // For example, an undriven acceleration factor becomes 1 and an undriven size 100.
    if (!IsDriven(scalar.param)) record.*scalar.field = scalar.defaultValue;
  }
  if (!IsDriven(P::Color)) record.color = {1, 1, 1, 1};
  for (const cVectorParams& vector : kVectorParams) {
    // A driven whole vector is left alone; otherwise only the undriven components are zeroed and
    // the driven ones keep their values.
    if (IsDriven(vector.whole)) continue;
    for (size_t axis = 0; axis < 3; ++axis) {
      if (!IsDriven(vector.components[axis])) Component(record.*vector.field, axis) = 0;
    }
  }
}

void cEmitterDesc::BeginFrame(cParticleAttributes& record, float& accumulator, float step,
                              const cColor& tint) const {
  for (const cVectorParams& vector : kVectorParams) {
    const bool driven =
        IsDriven(vector.whole) || std::any_of(vector.components.begin(), vector.components.end(),
                                              [this](P component) { return IsDriven(component); });
    // Driving any one component clears the whole vector, so its undriven components are 0 every
    // frame, as ResetDefaults leaves them.
    if (driven) record.*vector.field = D3DXVECTOR3();
  }
  for (const cScalarParam& scalar : kScalarParams) {
    if (IsDriven(scalar.param)) record.*scalar.field = 0;
  }
  // Example: a step of 0.016 owes 1.6 particles at the default rate of 100.
  if (!IsDriven(P::EmissionRate)) accumulator += step * kDefaultEmissionRate;
  // The tint replaces the record's colour every frame, whether or not colour is driven.
  record.color = tint;
}
