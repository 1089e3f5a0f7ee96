#include "source/directx/texture/cResourceTexture.h"

#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/cDirectXTexture.h"
#include "source/resource/cResourceManager.h"

namespace {

// Log lines keep the source name the engine's logs have always given this kind.
constexpr const char* kSourceFile = "source\\resource\\cResourceTexture";
constexpr size_t kEndingLength = 3;

}  // namespace

void RegisterTextureKind() {
  cResourceManager* manager = GetResourceManager();
  manager->RegisterType("texture", &MakeResource<cResourceTexture>);
  for (const char* extension : {"gim", "gtf", "bmp", "jpg", "png", "dds", "tga", "pvr"}) {
    manager->RegisterExtension(extension, "texture");
  }
}

bool cResourceTexture::Load() {
  cMemoryStream data;
  if (!Descriptor().GetData(data)) return false;
  KeepTexture(std::make_unique<cDirectXTexture>(data, 0, true));
  if (!HoldsDeviceTexture()) LogAt(cLog::kError, kSourceFile, 0, "Texture ['%s'] loading failed.\n", Name().c_str());
  return true;
}

// Compared exactly, so "PNG" files are compressed; paths of three characters or fewer are too.
bool cResourceTexture::CompressWhenPacking() const {
  const std::string& path = const_cast<cResourceTexture*>(this)->Descriptor().path;
  if (path.size() <= kEndingLength) return true;
  const std::string ending = path.substr(path.size() - kEndingLength);
  return ending != "jpg" && ending != "png";
}
