#pragma once
// Makes the modifier of a (mode, parameter) pair: every pair of the 21 parameters and 9 modes is
// registered, each with the family of its parameter's key type and the writer of its target.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "source/core/cSingleton.h"
#include "source/directx/emitter/cParticleModifier.h"

class cParticleModifierFactory : public cSingletonService<cParticleModifierFactory> {
 public:
  using cCreator = std::function<std::unique_ptr<cParticleModifier>(bool isAlternative)>;

  cParticleModifierFactory();

  // A new modifier without keys, or null for a pair that is not registered.
  std::unique_ptr<cParticleModifier> Create(uint32_t mode, uint32_t param, bool isAlternative) const;

 private:
  std::map<uint32_t, std::map<uint32_t, cCreator>> mCreators;
};

cParticleModifierFactory* GetModifierFactory();
