#pragma once
// One emitter description of an effect file: its emitter-level and per-particle modifier lists,
// and what the finishing step derives from them (the cycle length, the random slots of the fixed
// blends, the alternatives each particle picks from at birth).

#include <array>
#include <bitset>
#include <memory>
#include <string>
#include <vector>

#include "source/core/cColor.h"
#include "source/directx/emitter/cParticleModifier.h"

class cStream;
struct cParticleAttributes;

class cEmitterDesc {
 public:
  using cModifiers = std::vector<std::unique_ptr<cParticleModifier>>;
  using cAlternatives = std::vector<const cParticleModifier*>;

  // Reads both modifier lists and finishes the description. A parameter or mode out of range,
  // a count the stream cannot hold, a cut stream, a key that is not a finite number or more
  // random slots than there are weights fail with a description of the fault and leave the
  // description empty.
  bool Read(cStream& stream, std::string& failure);

  // The cycle length: the latest key time of the emitter modifiers, at least 0.
  float Duration() const { return mDuration; }
  const cModifiers& EmitterModifiers() const { return mEmitterModifiers; }
  const cModifiers& ParticleModifiers() const { return mParticleModifiers; }
  size_t ModifierCount() const { return mEmitterModifiers.size() + mParticleModifiers.size(); }
  // Whether a modifier of either list drives the parameter.
  bool IsDriven(eEmitterParam param) const { return mModifiedParams.test(+param); }
  // The alternative particle modifiers of the parameter, in file order.
  const cAlternatives& Alternatives(eEmitterParam param) const { return mAlternatives[+param]; }

  // Gives the parameters no modifier drives their defaults in an emitter's attribute record.
  void ResetDefaults(cParticleAttributes& record) const;
  // Starts an emitter's frame: clears the driven attributes the modifiers rebuild, owes the
  // default emission when the rate is not driven, and takes the tint as the record's colour.
  void BeginFrame(cParticleAttributes& record, float& accumulator, float step, const cColor& tint) const;

 private:
  void Clear();
  bool ReadModifiers(cStream& stream, const char* listName, cModifiers& list, std::string& failure);
  bool Finish(std::string& failure);
  bool AssignRandomSlots(const cModifiers& list, const char* listName, bool particleList,
                         std::string& failure);

  float mDuration = 0;
  cModifiers mEmitterModifiers;
  cModifiers mParticleModifiers;
  std::bitset<kEmitterParamCount> mModifiedParams;
  std::array<cAlternatives, kEmitterParamCount> mAlternatives;
};
