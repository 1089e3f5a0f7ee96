#include "source/directx/texture/cResourceAlphaTexture.h"

#include <vector>

#include "platform/image/D3dxImage.h"
#include "platform/render/cTexture.h"
#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/core/StreamFunctions.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/resource/cResourceManager.h"

namespace {

// Log lines keep the source name the engine's logs have always given this kind.
constexpr const char* kSourceFile = "source\\resource\\cResourceAlphaTexture";
constexpr uint32_t kLengthSize = 4;
constexpr uint32_t kLengthsSize = 2 * kLengthSize;
constexpr int32_t kFullColourCode = 2;
constexpr int32_t kLowMemoryCode = 10;

struct cDecodedImage {
  std::shared_ptr<cTexture> texture;
  D3DXIMAGE_INFO info{};
};

// A system-memory A8R8G8B8 texture of power-of-two size with the image at its top left; no
// texture when the bytes do not decode.
cDecodedImage DecodeToPowerOfTwo(const uint8_t* bytes, size_t size) {
  cDecodedImage image;
  if (D3DXCreateTextureFromFileInMemoryEx(GetDevice(), bytes, size, D3DX_DEFAULT, D3DX_DEFAULT, 1, 0,
                                          D3DFMT_A8R8G8B8, D3DPOOL_SYSTEMMEM, D3DX_FILTER_NONE,
                                          D3DX_FILTER_NONE, 0, &image.info, nullptr, &image.texture) != D3D_OK) {
    image.texture.reset();
  }
  return image;
}

// The colour image with its alpha merged in, through a DDS file into a managed DXT3 texture.
std::unique_ptr<cDirectXTexture> ReadCompressed(const uint8_t* colourFile, size_t colourFileSize,
                                                const cDecodedImage& alpha) {
  cDecodedImage colour = DecodeToPowerOfTwo(colourFile, colourFileSize);
  if (colour.texture == nullptr) return nullptr;
  if (alpha.texture != nullptr) MergeAlphaImage(*alpha.texture, *colour.texture, colour.info.Height, alpha.info.Height);
  std::vector<uint8_t> dds;
  if (D3DXSaveTextureToFileInMemory(&dds, D3DXIFF_DDS, colour.texture, nullptr) != D3D_OK) return nullptr;
  colour.texture.reset();
  cMemoryStream ddsStream;
  ddsStream.Write(dds.data(), uint32_t(dds.size()));
  ddsStream.Seek(0, cStream::kBegin);
  auto texture = std::make_unique<cDirectXTexture>(ddsStream, kLowMemoryCode, true);
  if (texture->GetTexture() == nullptr) return nullptr;
  texture->SetImageSize(int32_t(colour.info.Width), int32_t(colour.info.Height));
  return texture;
}

// The colour image at its own size in A8R8G8B8 with its alpha merged in.
std::unique_ptr<cDirectXTexture> ReadFullColour(cMemoryStream& stream, const cDecodedImage& alpha) {
  stream.Seek(kLengthSize, cStream::kBegin);
  auto texture = std::make_unique<cDirectXTexture>(stream, kFullColourCode, true);
  if (texture->GetTexture() == nullptr) return nullptr;
  if (alpha.texture != nullptr &&
      !MergeAlphaImage(*alpha.texture, *texture->GetTexture(), uint32_t(texture->GetImageRect().bottom),
                       alpha.info.Height)) {
    return nullptr;
  }
  return texture;
}

}  // namespace

void RegisterAlphaTextureKind() {
  GetResourceManager()->RegisterType("alpha_texture", &MakeResource<cResourceAlphaTexture>);
  GetResourceManager()->RegisterExtension("aimg", "alpha_texture");
}

// A broken AIMG file is a data error play survives: the resource stays loaded without a texture.
bool cResourceAlphaTexture::Load() {
  cMemoryStream data;
  if (!Descriptor().GetData(data)) return false;
  if (data.Size() == 0) LogAt(cLog::kError, kSourceFile, 0, "Texture ['%s' ] empty.\n", Name().c_str());
  KeepTexture(ReadAimgTexture(data));
  if (!HoldsDeviceTexture()) LogAt(cLog::kError, kSourceFile, 0, "Texture ['%s' ] empty.\n", Name().c_str());
  return true;
}

// The colour image is decoded from its start to the end of the file: image decoders stop at the
// end of their own data.
std::unique_ptr<cDirectXTexture> ReadAimgTexture(cMemoryStream& stream) {
  const uint64_t size = stream.Data() != nullptr ? stream.Size() : 0;
  if (size < kLengthsSize) {
    LogAt(cLog::kError, kSourceFile, 0, "AIMG file of %u bytes is shorter than its lengths\n", unsigned(size));
    return nullptr;
  }
  uint32_t colourSize = 0;
  stream.Seek(0, cStream::kBegin);
  ReadUInt32(stream, colourSize);
  if (uint64_t(colourSize) > size - kLengthsSize) {
    LogAt(cLog::kError, kSourceFile, 0, "AIMG colour length %u runs past the end of the file (%u bytes)\n",
          unsigned(colourSize), unsigned(size));
    return nullptr;
  }
  const uint8_t* bytes = stream.Data();
  const size_t alphaOffset = size_t(kLengthsSize) + colourSize;
  const cDecodedImage alpha = DecodeToPowerOfTwo(bytes + alphaOffset, size_t(size) - alphaOffset);
  if (TextureFormatSetting == kLowMemoryCode) return ReadCompressed(bytes + kLengthSize, size_t(size) - kLengthSize, alpha);
  return ReadFullColour(stream, alpha);
}
