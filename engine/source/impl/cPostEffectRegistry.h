#pragma once
// Post-effect passes by name: what the names in an object's "effect" chain stand for.

#include <map>
#include <memory>
#include <string>

#include "source/core/cSingleton.h"
#include "source/directx/posteffect/cPostEffectPass.h"

class cPostEffectRegistry : public cSingletonService<cPostEffectRegistry> {
 public:
  using Creator = std::unique_ptr<cPostEffectPass> (*)();

  // "pe_downfilter4", "pe_hblur", "pe_vblur" and "pe_motionblur".
  explicit cPostEffectRegistry(cSingletonList& list = cSingletonList::Process());

  // A new pass of that name, or null for a name that is not registered (names match exactly).
  std::unique_ptr<cPostEffectPass> Create(const std::string& name) const;

 private:
  std::map<std::string, Creator> mCreators;
};

// The registry, created on first use.
inline cPostEffectRegistry* GetPostEffectRegistry() { return cPostEffectRegistry::Instance(); }
