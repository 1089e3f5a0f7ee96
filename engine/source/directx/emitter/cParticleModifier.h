#pragma once
// One parameter modifier of an emitter description: a key list that drives one parameter in one
// mode, at the emitter's cycle time (modes 0 to 5) or at each particle's normalised age (modes 6
// to 8). The factory makes one for every (parameter, mode) pair; the description owns it.

#include <cstdint>

#include "source/directx/emitter/EmitterParams.h"

class cEmitter;
class cStream;

class cParticleModifier {
 public:
  cParticleModifier(eEmitterParam param, eModifierMode mode, bool isAlternative)
      : mParam(param), mMode(mode), mIsAlternative(isAlternative) {}
  virtual ~cParticleModifier() = default;

  cParticleModifier(const cParticleModifier&) = delete;
  cParticleModifier& operator=(const cParticleModifier&) = delete;

  // Performs the mode on the parameter for this frame of the emitter. A modifier whose keys its
  // mode cannot use does nothing.
  virtual void Apply(cEmitter& emitter) const = 0;
  // Replaces the keys with those of the file layout; false, with no keys, when the stream is cut
  // short or a key holds a number that is not finite.
  virtual bool ReadKeys(cStream& stream) = 0;
  virtual bool WriteKeys(cStream& stream) const = 0;
  // The authoring layout (angles in degrees, vector components as separate lists, packed colours).
  virtual bool ReadKeysAlt(cStream& stream) = 0;
  // The latest key time; 0 without keys.
  virtual float Duration() const = 0;
  virtual uint32_t KeyCount() const = 0;
  // Whether Apply can evaluate the keys: one key at least for a curve or an event, whole pairs of
  // equal time for the blending modes.
  virtual bool HasUsableKeys() const = 0;

  eEmitterParam Param() const { return mParam; }
  eModifierMode Mode() const { return mMode; }
  bool IsAlternative() const { return mIsAlternative; }
  uint32_t RandomSlot() const { return mRandomSlot; }
  int32_t AlternativeIndex() const { return mAlternativeIndex; }
  // Set by the description's finishing step; a slot stays below kRandomWeightCount.
  void SetRandomSlot(uint32_t slot) { mRandomSlot = slot; }
  void SetAlternativeIndex(int32_t index) { mAlternativeIndex = index; }

 private:
  uint32_t mRandomSlot = 0;
  int32_t mAlternativeIndex = -1;
  eEmitterParam mParam;
  eModifierMode mMode;
  bool mIsAlternative;
};
