/*
 * Reads, writes and evaluates the key lists shared by the scalar, vector and colour modifier
 * families. SetKeys caches whether the mode can use the keys, so Apply returns at once when it
 * cannot. Apply evaluates curve, blend and event modes at the emitter's cycle time and writes the
 * emitter's record. Every other mode goes to ApplyToParticles, which evaluates at each particle's
 * normalised age. Each value reaches its target through the writer chosen for the parameter.
 */
#include "source/directx/emitter/cKeyedModifier.h"

#include <algorithm>
#include <cmath>

#include "source/core/Random.h"
#include "source/core/StreamFunctions.h"
#include "source/directx/emitter/cEmitter.h"

namespace {

bool ReadFiniteFloat(cStream& stream, float& value) {
  // A failed read and a NaN or infinite number both count as failure, so such numbers never become
  // key times or values.
  return ReadFloat(stream, value) && std::isfinite(value);
}

}  // namespace

bool ReadKeyValue(cStream& stream, float& value) { return ReadFiniteFloat(stream, value); }

bool ReadKeyValue(cStream& stream, D3DXVECTOR3& value) {
  return ReadFiniteFloat(stream, value.x) && ReadFiniteFloat(stream, value.y) &&
         ReadFiniteFloat(stream, value.z);
}

bool ReadKeyValue(cStream& stream, cColor& value) {
  // Alpha comes first in the file, ahead of red, green and blue.
  return ReadFiniteFloat(stream, value.a) && ReadFiniteFloat(stream, value.r) &&
         ReadFiniteFloat(stream, value.g) && ReadFiniteFloat(stream, value.b);
}

bool WriteKeyValue(cStream& stream, float value) { return WriteFloat(stream, value); }

bool WriteKeyValue(cStream& stream, const D3DXVECTOR3& value) {
  return WriteFloat(stream, value.x) && WriteFloat(stream, value.y) && WriteFloat(stream, value.z);
}

bool WriteKeyValue(cStream& stream, const cColor& value) {
  return WriteFloat(stream, value.a) && WriteFloat(stream, value.r) && WriteFloat(stream, value.g) &&
         WriteFloat(stream, value.b);
}

template <class Value>
void cKeyedModifier<Value>::SetKeys(std::vector<cKey<Value>> keys) {
  mKeys = std::move(keys);
  const std::span<const cKey<Value>> view = mKeys;
  // Recomputed on every key change, because blend modes need whole pairs of equal time while
  // curves and events need only one key.
  mUsable = IsBlendMode(Mode()) ? HasUsablePairs(view) : HasUsableCurve(view);
}

template <class Value>
bool cKeyedModifier<Value>::ReadKeys(cStream& stream) {
  // Clearing first means every early return below leaves the modifier with no keys.
  SetKeys({});
  uint32_t count = 0;
  if (!ReadCount(stream, KeyFileSize(Value{}), "emitter key", count)) return false;
  std::vector<cKey<Value>> keys(count);
  for (cKey<Value>& key : keys) {
    // A cut or non-finite key abandons the partial list; the keys stay empty.
    if (!ReadFiniteFloat(stream, key.time) || !ReadKeyValue(stream, key.value)) return false;
  }
  SetKeys(std::move(keys));
  return true;
}

template <class Value>
bool cKeyedModifier<Value>::WriteKeys(cStream& stream) const {
  // The count goes first; the && chain stops writing after the first failed write.
  bool written = WriteUInt32(KeyCount(), stream);
  for (const cKey<Value>& key : mKeys)
    written = written && WriteFloat(stream, key.time) && WriteKeyValue(stream, key.value);
  return written;
}

template <class Value>
float cKeyedModifier<Value>::Duration() const {
  if (mKeys.empty()) return 0;
  // Starts from the first key rather than 0, so keys at 0.5, 2 and 1 give 2, and keys that are all
  // negative give a negative duration.
  float latest = mKeys.front().time;
  for (const cKey<Value>& key : mKeys) latest = std::max(latest, key.time);
  return latest;
}

template <class Value>
void cKeyedModifier<Value>::Apply(cEmitter& emitter) const {
  // A pair with no writer drives nothing, and unusable keys cannot be evaluated.
  if (mWriter == nullptr || !mUsable) return;
  const std::span<const cKey<Value>> keys = mKeys;
  const float time = emitter.Time();
  cParticleAttributes& record = emitter.Record().attributes;
  // The weight the emitter's record drew for this modifier's slot, the same every frame.
  const auto fixedWeight = [&] { return emitter.Record().randomWeights[RandomSlot()]; };
  const auto fireEvent = [&](float weight, bool blended) {
    if (const std::optional<size_t> fired = FindEvent(keys, time, emitter.Step())) {
      // A blended event writes the pair mixed by the weight; a plain event writes the fired key's
      // value as it is.
      mWriter(emitter, record, blended ? BlendPair(keys, *fired, weight) : keys[*fired].value, Mode());
    }
  };
  switch (Mode()) {
    case eModifierMode::Curve:
      mWriter(emitter, record, EvaluateCurve(keys, time), Mode());
      break;
    case eModifierMode::CurveBlendFixed:
      mWriter(emitter, record, EvaluateBlend(keys, time, fixedWeight()), Mode());
      break;
    case eModifierMode::CurveBlendRandom:
      // A fresh random weight on every frame.
      mWriter(emitter, record, EvaluateBlend(keys, time, RandomFloat()), Mode());
      break;
    case eModifierMode::Event:
      fireEvent(0, false);
      break;
    case eModifierMode::EventBlendFixed:
      fireEvent(fixedWeight(), true);
      break;
    case eModifierMode::EventBlendRandom:
      // The weight is drawn whether or not a key fires, so the random sequence does not depend on it.
      fireEvent(RandomFloat(), true);
      break;
    default:
      // The per-particle modes.
      ApplyToParticles(emitter);
      break;
  }
}

template <class Value>
void cKeyedModifier<Value>::ApplyToParticles(cEmitter& emitter) const {
  const uint32_t param = +Param();
  for (cEmitterParticle& particle : emitter.Particles()) {
    cParticleAttributes& attributes = particle.attributes;
    // Skips particles whose lifetime is not positive (this also catches NaN), which guards the
    // division below. It also skips particles that chose a different alternative; a modifier's
    // default index of −1 matches particles whose parameter has no alternative.
    if (!(attributes.lifetime > 0) || particle.alternativeChoice[param] != AlternativeIndex()) continue;
    // Age 0.5 of lifetime 2 evaluates the keys at 0.25.
    const Value value = EvaluateForParticle(attributes.age / attributes.lifetime, particle.randomWeights);
    mWriter(emitter, attributes, value, Mode());
  }
}

template <class Value>
Value cKeyedModifier<Value>::EvaluateForParticle(float age,
                                                 const std::array<float, kRandomWeightCount>& weights) const {
  const std::span<const cKey<Value>> keys = mKeys;
  switch (Mode()) {
    case eModifierMode::ParticleCurveBlendFixed:
      return EvaluateBlend(keys, age, weights[RandomSlot()]);
    case eModifierMode::ParticleCurveBlendRandom:
      // A new weight for each particle on each frame.
      return EvaluateBlend(keys, age, RandomFloat());
    default:
      return EvaluateCurve(keys, age);
  }
}

// Explicit instantiations matching the header's extern declarations, so other files link against
// these three.
template class cKeyedModifier<float>;
template class cKeyedModifier<D3DXVECTOR3>;
template class cKeyedModifier<cColor>;
