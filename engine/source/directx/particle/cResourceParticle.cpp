/*
 * Registers the particle resource kind with its psys extension, and reads a psys file into the
 * resource's description. Load always reports success; mLoaded decides whether a description is
 * offered.
 */
#include "source/directx/particle/cResourceParticle.h"

#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/resource/cResourceManager.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\particle\\cResourceParticle";

}  // namespace

void RegisterParticleKind() {
  GetResourceManager()->RegisterType(cResourceParticle::kKind, &MakeResource<cResourceParticle>);
  GetResourceManager()->RegisterExtension("psys", cResourceParticle::kKind);
}

// A reload reads over the same object, so a pointer taken before stays valid.
bool cResourceParticle::Load() {
  cMemoryStream bytes;
  // Data that cannot be fetched leaves no description but still reports true.
  if (!Descriptor().GetData(bytes)) {
    LogAt(cLog::kError, kSourceFile, 0, "Cannot read psys %s", Name().c_str());
    mLoaded = false;
    return true;
  }
  // On failure ReadParticleDescription leaves the previous contents in place, but mLoaded hides
  // them.
  mLoaded = ReadParticleDescription(bytes, mDescription);
  if (!mLoaded) LogAt(cLog::kError, kSourceFile, 0, "Damaged psys %s", Name().c_str());
  return true;
}

void AssignParticleByName(cParticleRef& reference, const std::string& name) {
  GetResourceManager();
  reference.Assign(name);
}
