/*
 * Keeps an image in a device format once its byte count matches TextureLayout for that format and
 * size. Pixels reads it back as 0xAARRGGBB words: DXT formats through DecodeDxt, the two 32-bit
 * formats by a direct copy.
 */
#include "platform/image/cImage.h"

#include <cstring>

#include "platform/render/TextureFormats.h"

bool cImage::Assign(uint32_t width, uint32_t height, D3DFORMAT format, std::vector<uint8_t> bytes) {
  cTextureLayout layout = TextureLayout(format, width, height);
  if (!layout.supported || bytes.size() != layout.Size()) return false;
  mWidth = width;
  mHeight = height;
  mFormat = format;
  mBytes = std::move(bytes);
  return true;
}

bool cImage::Pixels(std::vector<uint32_t>& pixels) const {
  pixels.clear();
  if (mFormat == D3DFMT_DXT1 || mFormat == D3DFMT_DXT3 || mFormat == D3DFMT_DXT5) {
    return DecodeDxt(mFormat, mBytes, mWidth, mHeight, pixels);
  }
  if (mFormat != D3DFMT_A8R8G8B8 && mFormat != D3DFMT_X8R8G8B8) return false;
  pixels.resize(mBytes.size() / sizeof(uint32_t));
  std::memcpy(pixels.data(), mBytes.data(), pixels.size() * sizeof(uint32_t));
  if (mFormat == D3DFMT_X8R8G8B8) {
    // X8R8G8B8's top byte carries no alpha, so it is forced to 255 (opaque).
    for (uint32_t& pixel : pixels) pixel |= 0xFF000000u;
  }
  return true;
}
