#pragma once
// The `particle` kind: one psys file (extension "psys"), read into a particle description on the
// first reference. The description object lives as long as the resource, so particle systems may
// keep a pointer to it while they hold a reference; unloading keeps it in memory.

#include <string>

#include "source/directx/particle/cParticleDescription.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cResourceParticle : public cResourceKind<cResourceParticle> {
 public:
  static constexpr const char* kKind = "particle";

  using cResourceKind::cResourceKind;

  // Reads the file over the description. Data that cannot be read, or a damaged file, is logged
  // and leaves no description; the result is true either way, as reference counting expects.
  bool Load() override;
  // The description stays.
  bool Unload() override { return true; }
  const char* KindName() const override { return kKind; }

  // Null before the first load and after a load that found the file damaged.
  const cParticleDescription* GetDescription() const { return mLoaded ? &mDescription : nullptr; }

 private:
  cParticleDescription mDescription;
  bool mLoaded = false;
};

// The kind "particle" and the extension "psys", with the resource manager.
void RegisterParticleKind();

// The registry of particle resources by name, created on first use.
inline cResourceNameMap& ParticleResourceMap() { return cResourceParticle::NameMap(); }

// The particle resource of that name with one reference taken for the caller, or null.
inline cResourceParticle* FindParticleResource(const std::string& name) {
  return cResourceParticle::FindResource(name);
}

using cParticleRef = cResourceRef<cResourceParticle>;

// Points the reference at the particle resource of that name; empty when there is none.
void AssignParticleByName(cParticleRef& reference, const std::string& name);
