#pragma once
// The `emitter` kind: one emitter effect file (extension "emitter"), read into a cEmitterData on
// the first reference. Packing stores the file's bytes as they are.

#include <memory>
#include <string>

#include "source/directx/emitter/cEmitterData.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cResourceEmitter : public cResourceKind<cResourceEmitter> {
 public:
  static constexpr const char* kKind = "emitter";

  using cResourceKind::cResourceKind;
  ~cResourceEmitter() override;

  static std::unique_ptr<cResource> Create(const std::string& name, const cResourceDescriptor& descriptor);

  // False, without data, when the bytes cannot be had (silently) or the file is damaged (logged).
  bool Load() override;
  bool Unload() override;
  const char* KindName() const override { return kKind; }

  // None until loaded, and none after a failed load. Effects keep this pointer without a count,
  // so whoever plays one holds the resource meanwhile.
  const cEmitterData* GetEmitterData() const { return mEmitterData.get(); }

 private:
  std::unique_ptr<cEmitterData> mEmitterData;
};

// The kind "emitter" and the extension "emitter", with the resource manager; also readies what
// every effect shares, on the thread that makes the graphics device.
void RegisterEmitterKind();

// The registry of emitter resources by name, created on first use.
inline cResourceNameMap& EmitterResourceMap() { return cResourceEmitter::NameMap(); }

// The emitter resource of that name with one reference taken for the caller, or null when the
// name is empty or not registered.
inline cResourceEmitter* FindEmitterResource(const std::string& name) {
  return cResourceEmitter::FindResource(name);
}

using cEmitterResourceRef = cResourceRef<cResourceEmitter>;
