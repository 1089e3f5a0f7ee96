#include "platform/image/D3dxImage.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/image/DdsFile.h"
#include "platform/image/ImageDecoding.h"
#include "platform/image/PixelEncoding.h"
#include "platform/render/TextureFormats.h"
#include "platform/render/cRenderDevice.h"
#include "platform/render/cTexture.h"
#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\D3dxImage";
constexpr uint32_t kDefaultSide = 256;

// A device that takes only power-of-two sides gets the image's sides rounded up even where the
// caller asked to keep them.
uint32_t TextureSide(uint32_t requested, uint32_t imageSide, bool powerOfTwoOnly) {
  if (requested == D3DX_DEFAULT) return std::bit_ceil(imageSide);
  if (requested == D3DX_DEFAULT_NONPOW2 || requested == D3DX_FROM_FILE || requested == 0) {
    return powerOfTwoOnly ? std::bit_ceil(imageSide) : imageSide;
  }
  return requested;
}

// The image at the top left of a width x height canvas of transparent black, cut where the
// canvas is smaller.
std::vector<uint32_t> PlaceTopLeft(const std::vector<uint32_t>& pixels, uint32_t imageWidth,
                                   uint32_t imageHeight, uint32_t width, uint32_t height) {
  std::vector<uint32_t> canvas(size_t(width) * height, 0);
  uint32_t columns = std::min(width, imageWidth), rows = std::min(height, imageHeight);
  for (uint32_t y = 0; y < rows; ++y) {
    std::copy_n(&pixels[size_t(y) * imageWidth], columns, &canvas[size_t(y) * width]);
  }
  return canvas;
}

void ApplyColourKey(std::vector<uint32_t>& pixels, D3DCOLOR colourKey) {
  if (colourKey == 0) return;
  std::replace(pixels.begin(), pixels.end(), uint32_t(colourKey), uint32_t(0));
}

// The image in the texture's format and size, laid out as its level.
bool LevelBytes(const cImage& image, const D3DSURFACE_DESC& desc, D3DCOLOR colourKey,
                std::vector<uint8_t>& bytes) {
  bool sameShape = image.Width() == desc.Width && image.Height() == desc.Height;
  if (sameShape && image.Format() == desc.Format && colourKey == 0) {
    bytes = image.Bytes();
    return true;
  }
  std::vector<uint32_t> pixels;
  if (!image.Pixels(pixels)) return false;
  if (!sameShape) pixels = PlaceTopLeft(pixels, image.Width(), image.Height(), desc.Width, desc.Height);
  ApplyColourKey(pixels, colourKey);
  return EncodePixels(pixels, desc.Width, desc.Height, desc.Format, bytes);
}

HRESULT CopyIntoLevel(cTexture& texture, const std::vector<uint8_t>& bytes) {
  D3DLOCKED_RECT locked;
  HRESULT result = texture.LockRect(0, &locked, nullptr, 0);
  if (result != D3D_OK) return result;
  std::memcpy(locked.pBits, bytes.data(), bytes.size());
  return texture.UnlockRect(0);
}

bool ReadLevel(cTexture& texture, cImage& image) {
  const D3DSURFACE_DESC& desc = texture.GetLevelDesc();
  D3DLOCKED_RECT locked;
  if (texture.LockRect(0, &locked, nullptr, 0) != D3D_OK) return false;
  const uint8_t* bits = static_cast<const uint8_t*>(locked.pBits);
  std::vector<uint8_t> bytes(bits, bits + TextureLayout(desc.Format, desc.Width, desc.Height).Size());
  texture.UnlockRect(0);
  return image.Assign(desc.Width, desc.Height, desc.Format, std::move(bytes));
}

struct cTextureRequest {
  uint32_t width, height, usage;
  D3DFORMAT format;
  D3DPOOL pool;
  bool powerOfTwoOnly;
};

// The texture the request makes of the image, or the device's error (logged).
HRESULT MakeTexture(cRenderDevice& device, const D3DXIMAGE_INFO& image, const cTextureRequest& request,
                    std::shared_ptr<cTexture>& made) {
  const uint32_t width = TextureSide(request.width, image.Width, request.powerOfTwoOnly),
                 height = TextureSide(request.height, image.Height, request.powerOfTwoOnly);
  const D3DFORMAT format = request.format == D3DFMT_UNKNOWN ? image.Format : request.format;
  const HRESULT result = device.CreateTexture(width, height, 1, request.usage, format, request.pool, &made);
  if (result != D3D_OK) {
    PlatformLog(kPlatformError, kSource, 0, "texture of %u x %u in format %x is not made (%x)", width, height,
                unsigned(format), unsigned(result));
  } else if (made->IsRenderTarget()) {
    PlatformLog(kPlatformError, kSource, 0, "image cannot be loaded into a render target");
    made.reset();
    return D3DERR_NOTAVAILABLE;
  }
  return result;
}

// Whether the image can be decoded straight into the texture's level, placed at its top left:
// 32-bit words of any file but DDS into a 32-bit level at least as large; a DDS level into one of
// its own format (compressed ones only at their own size and without a colour key, as their blocks
// are not taken apart).
bool DecodesInPlace(const D3DXIMAGE_INFO& image, const D3DSURFACE_DESC& level, D3DCOLOR colourKey) {
  const bool covers = level.Width >= image.Width && level.Height >= image.Height;
  if (image.ImageFileFormat != D3DXIFF_DDS) {
    return covers && (level.Format == D3DFMT_A8R8G8B8 || level.Format == D3DFMT_X8R8G8B8);
  }
  if (level.Format != image.Format) return false;
  if (!TextureLayout(level.Format, 1, 1).compressed) return covers;
  return level.Width == image.Width && level.Height == image.Height && colourKey == 0;
}

// What a conversion would have done to the pixels decoded in place: keyed ones become transparent
// black (an image without alpha compared as opaque), and an X8R8G8B8 level holds 255 in its
// fourth bytes.
void FinishInPlace(const cImageRows& rows, const D3DXIMAGE_INFO& image, D3DFORMAT levelFormat,
                   D3DCOLOR colourKey) {
  const bool opaqueLevel = levelFormat == D3DFMT_X8R8G8B8 && image.Format != D3DFMT_X8R8G8B8;
  if (TextureLayout(levelFormat, 1, 1).compressed || (colourKey == 0 && !opaqueLevel)) return;
  const uint32_t comparedAlpha = image.Format == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
  const uint32_t levelAlpha = levelFormat == D3DFMT_X8R8G8B8 ? 0xFF000000u : 0;
  for (uint32_t y = 0; y < image.Height; ++y) {
    uint8_t* texel = rows.Row(y);
    for (uint32_t x = 0; x < image.Width; ++x, texel += 4) {
      uint32_t pixel;
      std::memcpy(&pixel, texel, 4);
      if (colourKey != 0 && (pixel | comparedAlpha) == colourKey) pixel = 0;
      pixel |= levelAlpha;
      std::memcpy(texel, &pixel, 4);
    }
  }
}

// The image, decoded in its own format, converted, placed and keyed into the texture's level.
HRESULT ConvertIntoLevel(const D3DXIMAGE_INFO& info, std::vector<uint8_t> decoded, D3DCOLOR colourKey,
                         cTexture& texture) {
  cImage image;
  std::vector<uint8_t> level;
  if (!image.Assign(info.Width, info.Height, info.Format, std::move(decoded)) ||
      !LevelBytes(image, texture.GetLevelDesc(), colourKey, level)) {
    PlatformLog(kPlatformError, kSource, 0, "image cannot be converted to format %x",
                unsigned(texture.GetLevelDesc().Format));
    return D3DERR_NOTAVAILABLE;
  }
  return CopyIntoLevel(texture, level);
}

}  // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, size_t size, D3DXIMAGE_INFO* info) {
  if (data == nullptr || size == 0 || info == nullptr) return D3DERR_INVALIDCALL;
  return ReadImageInfo(static_cast<const uint8_t*>(data), size, *info) ? D3D_OK : D3DXERR_INVALIDDATA;
}

// The texture is made once the header has passed its checks, and the decoder writes straight into
// its level where the formats agree; otherwise the image is decoded on its own and converted.
HRESULT D3DXCreateTextureFromFileInMemoryEx(cRenderDevice* device, const void* data, size_t size,
                                            uint32_t width, uint32_t height, uint32_t, uint32_t usage,
                                            D3DFORMAT format, D3DPOOL pool, uint32_t, uint32_t,
                                            D3DCOLOR colourKey, D3DXIMAGE_INFO* info, void*,
                                            std::shared_ptr<cTexture>* texture) {
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  texture->reset();
  if (device == nullptr || data == nullptr || size == 0) return D3DERR_INVALIDCALL;
  D3DCAPS9 caps;
  device->GetDeviceCaps(&caps);
  const cTextureRequest request{width,  height, usage,
                                format, pool,   (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0};
  std::shared_ptr<cTexture> made;
  HRESULT result = D3D_OK;
  cImageRows level;            // the locked level, when decoding in place
  std::vector<uint8_t> image;  // the image in its own format, when it must be converted
  const tImageRowsFor rowsFor = [&](const D3DXIMAGE_INFO& decoded) {
    result = MakeTexture(*device, decoded, request, made);
    if (result != D3D_OK) return cImageRows();
    if (!DecodesInPlace(decoded, made->GetLevelDesc(), colourKey)) {
      const cTextureLayout layout = TextureLayout(decoded.Format, decoded.Width, decoded.Height);
      image.assign(layout.Size(), 0);
      return cImageRows{image.data(), layout.pitch};
    }
    D3DLOCKED_RECT locked;
    result = made->LockRect(0, &locked, nullptr, 0);
    if (result != D3D_OK) {
      PlatformLog(kPlatformError, kSource, 0, "texture level cannot be locked (%x)", unsigned(result));
      return cImageRows();
    }
    level = {static_cast<uint8_t*>(locked.pBits), size_t(locked.Pitch)};
    return level;
  };
  D3DXIMAGE_INFO imageInfo;
  const bool decoded =
      DecodeImage(static_cast<const uint8_t*>(data), size, caps.MaxTextureWidth, rowsFor, imageInfo);
  if (level.bits != nullptr) {
    if (decoded) FinishInPlace(level, imageInfo, made->GetLevelDesc().Format, colourKey);
    made->UnlockRect(0);
  }
  if (!decoded) return result != D3D_OK ? result : D3DXERR_INVALIDDATA;
  if (level.bits == nullptr) {
    result = ConvertIntoLevel(imageInfo, std::move(image), colourKey, *made);
    if (result != D3D_OK) return result;
  }
  if (info != nullptr) *info = imageInfo;
  *texture = std::move(made);
  return D3D_OK;
}

HRESULT D3DXCreateTexture(cRenderDevice* device, uint32_t width, uint32_t height, uint32_t mipLevels,
                          uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                          std::shared_ptr<cTexture>* texture) {
  if (texture == nullptr) return D3DERR_INVALIDCALL;
  texture->reset();
  if (device == nullptr) return D3DERR_INVALIDCALL;
  if (width == D3DX_DEFAULT) width = kDefaultSide;
  if (height == D3DX_DEFAULT) height = kDefaultSide;
  return device->CreateTexture(width, height, mipLevels, usage, format, pool, texture);
}

HRESULT D3DXSaveTextureToFileInMemory(std::vector<uint8_t>* file, D3DXIMAGE_FILEFORMAT fileFormat,
                                      const std::shared_ptr<cTexture>& texture, const void*) {
  if (file == nullptr || texture == nullptr) return D3DERR_INVALIDCALL;
  file->clear();
  if (fileFormat != D3DXIFF_DDS) {
    PlatformLog(kPlatformError, kSource, 0, "textures are saved as DDS only, not as file format %d", fileFormat);
    return D3DERR_NOTAVAILABLE;
  }
  cImage image;
  if (!ReadLevel(*texture, image)) {
    PlatformLog(kPlatformError, kSource, 0, "texture level cannot be read for saving");
    return D3DERR_INVALIDCALL;
  }
  *file = WriteDds(image);
  if (file->empty()) {
    PlatformLog(kPlatformError, kSource, 0, "DDS files are not written in format %x", unsigned(image.Format()));
    return D3DERR_NOTAVAILABLE;
  }
  return D3D_OK;
}
