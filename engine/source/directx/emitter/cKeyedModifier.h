#pragma once
// The shared body of the modifier families: the key list of one key type, its file layout, and
// Apply, which evaluates the keys as the mode says and hands the value to the writer of the
// modifier's parameter. The families (cScalarModifier, cVectorModifier, cColorModifier) add their
// authoring layouts.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "source/directx/emitter/EmitterKeys.h"
#include "source/directx/emitter/cParticleModifier.h"

struct cParticleAttributes;

template <class Value>
class cKeyedModifier : public cParticleModifier {
 public:
  // Writes a value into the emitter's record or a particle (target), as the parameter needs. A
  // pair that drives nothing has no writer.
  using cWriter = void (*)(cEmitter& emitter, cParticleAttributes& target, const Value& value,
                           eModifierMode mode);

  cKeyedModifier(eEmitterParam param, eModifierMode mode, bool isAlternative, cWriter writer)
      : cParticleModifier(param, mode, isAlternative), mWriter(writer) {}

  void Apply(cEmitter& emitter) const override;
  bool ReadKeys(cStream& stream) override;
  bool WriteKeys(cStream& stream) const override;
  float Duration() const override;
  uint32_t KeyCount() const override { return static_cast<uint32_t>(mKeys.size()); }
  bool HasUsableKeys() const override { return mUsable; }

  std::span<const cKey<Value>> Keys() const { return mKeys; }
  void SetKeys(std::vector<cKey<Value>> keys);

 private:
  void ApplyToParticles(cEmitter& emitter) const;
  Value EvaluateForParticle(float age, const std::array<float, kRandomWeightCount>& weights) const;

  std::vector<cKey<Value>> mKeys;
  cWriter mWriter;
  bool mUsable = false;
};

// The file layout of one key's value: scalar value; vector x, y, z; colour alpha, red, green, blue.
// Reading fails on a cut stream and on a number that is not finite.
bool ReadKeyValue(cStream& stream, float& value);
bool ReadKeyValue(cStream& stream, D3DXVECTOR3& value);
bool ReadKeyValue(cStream& stream, cColor& value);
bool WriteKeyValue(cStream& stream, float value);
bool WriteKeyValue(cStream& stream, const D3DXVECTOR3& value);
bool WriteKeyValue(cStream& stream, const cColor& value);
// Bytes of one key in the file, time included.
constexpr uint32_t KeyFileSize(float) { return 8; }
constexpr uint32_t KeyFileSize(const D3DXVECTOR3&) { return 16; }
constexpr uint32_t KeyFileSize(const cColor&) { return 20; }

extern template class cKeyedModifier<float>;
extern template class cKeyedModifier<D3DXVECTOR3>;
extern template class cKeyedModifier<cColor>;
