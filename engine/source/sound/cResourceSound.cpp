#include "source/sound/cResourceSound.h"

#include "source/core/cSubStream.h"
#include "source/resource/MissingResources.h"
#include "source/resource/cResourceManager.h"
#include "source/sound/cOggFormatReader.h"
#include "source/sound/cSoundFormatRegistry.h"
#include "source/sound/cWavFormatReader.h"

void cResourceSound::RegisterKind() {
  cResourceManager* manager = GetResourceManager();
  manager->RegisterType("sound", &MakeResource<cResourceSound>);
  for (const char* extension : {"vag", "wav", "ogg"}) manager->RegisterExtension(extension, "sound");
  GetSoundFormatRegistry()->AddReader(&cOggFormatReader::Create);
  GetSoundFormatRegistry()->AddReader(&cWavFormatReader::Create);
}

// A compressed archive entry is decompressed whole into memory; anything else is read through a
// window over the file or the archive entry, without a copy.
std::unique_ptr<cStream> cResourceSound::OpenData() {
  cResourceDescriptor& descriptor = Descriptor();
  if (!descriptor.method.empty()) {
    auto data = std::make_unique<cMemoryStream>();
    descriptor.GetData(*data);
    return data;
  }
  cStream* source = descriptor.GetStream();
  if (source == nullptr) return nullptr;
  return std::make_unique<cSubStream>(*source, 0, descriptor.Size());
}

// Log lines name the loose file, or the archive entry by its resource name.
bool cResourceSound::Load() {
  std::unique_ptr<cStream> data = OpenData();
  const std::string& path = Descriptor().path;
  mDecoder = data ? GetSoundFormatRegistry()->CreateDecoder(std::move(data), path.empty() ? Name() : path) : nullptr;
  return mDecoder != nullptr;
}

bool cResourceSound::Unload() {
  mDecoder.reset();
  return true;
}

// The stored size may have to be read from the file, which the descriptor does on demand.
bool cResourceSound::CompressWhenPacking() const {
  return const_cast<cResourceSound*>(this)->Descriptor().Size() < kStreamedSize;
}

void AssignNamedSound(cSoundResourceRef& reference, const std::string& name, std::string_view requester) {
  AssignOrReport(reference, name, "source\\sound\\cResourceSound", "Sound", "sound", requester);
}
