#include "source/directx/texture/cResourceJIMGTexture.h"

#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/cJpegDecoder.h"
#include "source/resource/cResourceManager.h"

namespace {

// Log lines keep the source name the engine's logs have always given this kind.
constexpr const char* kSourceFile = "source\\resource\\cResourceJIMGTexture";
constexpr int32_t kFullColourCode = 2;

}  // namespace

void RegisterJimgTextureKind() {
  GetResourceManager()->RegisterType("jimg_texture", &MakeResource<cResourceJIMGTexture>);
  GetResourceManager()->RegisterExtension("jimg", "jimg_texture");
}

bool cResourceJIMGTexture::Load() {
  cMemoryStream data;
  if (!Descriptor().GetData(data)) return false;
  KeepTexture(ReadJimgTexture(data, true));
  if (!HoldsDeviceTexture()) LogAt(cLog::kError, kSourceFile, 0, "Texture ['%s'] loading failed.\n", Name().c_str());
  return true;
}

std::unique_ptr<cDirectXTexture> ReadJimgTexture(cMemoryStream& stream, bool managed) {
  const uint32_t position = stream.Position();
  if (stream.Data() == nullptr || position >= stream.Size()) return nullptr;
  cJpegDecoder decoder(stream.Data() + position, stream.Size() - position);
  uint32_t width = 0, height = 0;
  if (!decoder.ReadJimgHeader(width, height)) return nullptr;
  auto texture = std::make_unique<cDirectXTexture>(int32_t(width), int32_t(height), kFullColourCode,
                                                   managed ? D3DPOOL_MANAGED : D3DPOOL_SYSTEMMEM, false);
  if (texture->GetTexture() == nullptr) return texture;
  const cDirectXTexture::cLock lock = texture->Lock();
  if (lock.bits == nullptr) return std::make_unique<cDirectXTexture>();
  const bool colourDecoded = decoder.DecodeJimgColour(lock.bits, size_t(lock.pitch));
  // A missing or broken alpha JPEG leaves the alpha bytes as the texture was created.
  if (colourDecoded) decoder.DecodeJimgAlpha(lock.bits, size_t(lock.pitch));
  texture->Unlock();
  // A colour image that does not decode would show whatever the texels held: none is kept.
  if (!colourDecoded) return std::make_unique<cDirectXTexture>();
  return texture;
}
