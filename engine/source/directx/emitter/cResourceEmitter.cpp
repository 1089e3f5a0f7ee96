#include "source/directx/emitter/cResourceEmitter.h"

#include "source/core/cMemoryStream.h"
#include "source/directx/emitter/cEmitterEffect.h"
#include "source/directx/emitter/cParticleModifierFactory.h"
#include "source/resource/cResourceManager.h"

namespace {

constexpr size_t kSortBufferRoom = 1000;

}  // namespace

cResourceEmitter::~cResourceEmitter() { mEmitterData.reset(); }

std::unique_ptr<cResource> cResourceEmitter::Create(const std::string& name,
                                                    const cResourceDescriptor& descriptor) {
  return std::make_unique<cResourceEmitter>(name, descriptor);
}

void RegisterEmitterKind() {
  GetResourceManager()->RegisterType(cResourceEmitter::kKind, &cResourceEmitter::Create);
  GetResourceManager()->RegisterExtension("emitter", cResourceEmitter::kKind);
  // Made here on the main thread rather than by the first loading thread that reads a file or
  // builds an effect, while a draw on the main thread may be using them.
  GetModifierFactory();
  EmitterSortBuffer().reserve(kSortBufferRoom);
}

bool cResourceEmitter::Load() {
  cMemoryStream bytes;
  if (!Descriptor().GetData(bytes)) return false;
  mEmitterData.reset();
  auto data = std::make_unique<cEmitterData>();
  if (!data->Read(bytes, Name())) return false;
  mEmitterData = std::move(data);
  return true;
}

bool cResourceEmitter::Unload() {
  mEmitterData.reset();
  return true;
}
