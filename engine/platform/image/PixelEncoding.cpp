/*
 * Turns a width x height grid of 0xAARRGGBB words into a format's bytes. The format's layout
 * decides whether the whole grid goes to the DXT encoder or is packed pixel by pixel. Each packed
 * value is written low byte first at its place in the row pitch.
 */
#include "platform/image/PixelEncoding.h"

#include <cstddef>

#include "platform/image/DxtEncoding.h"
#include "platform/render/TextureFormats.h"

namespace {

// Keeps the top bits of the 8-bit channel at shift; with bits 5, red 0xFF gives 31 and 0x80 gives
// 16.
uint32_t Channel(uint32_t pixel, int shift, int bits) { return (pixel >> shift & 0xFF) >> (8 - bits); }

// The pixel packed into the format's bits, or false when the format is not a packed one.
bool PackPixel(uint32_t pixel, D3DFORMAT format, uint32_t& packed) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
      packed = pixel;
      return true;
    case D3DFMT_X8R8G8B8:
    case D3DFMT_R8G8B8:
      packed = pixel | 0xFF000000u;
      return true;
    case D3DFMT_R5G6B5:
      packed = Channel(pixel, 16, 5) << 11 | Channel(pixel, 8, 6) << 5 | Channel(pixel, 0, 5);
      return true;
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5: {
      // X1R5G5B5 always sets the top bit, while A1R5G5B5 sets it only for alpha of 128 or more.
      uint32_t alpha = format == D3DFMT_X1R5G5B5 ? 1 : Channel(pixel, 24, 1);
      packed = alpha << 15 | Channel(pixel, 16, 5) << 10 | Channel(pixel, 8, 5) << 5 | Channel(pixel, 0, 5);
      return true;
    }
    case D3DFMT_A4R4G4B4:
      packed = Channel(pixel, 24, 4) << 12 | Channel(pixel, 16, 4) << 8 | Channel(pixel, 8, 4) << 4 |
               Channel(pixel, 0, 4);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool EncodePixels(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, D3DFORMAT format,
                  std::vector<uint8_t>& bytes) {
  cTextureLayout layout = TextureLayout(format, width, height);
  if (!layout.supported || pixels.size() < size_t(width) * height) return false;
  if (layout.compressed) return EncodeDxt(format, pixels, width, height, bytes);
  // Zero-filled first, so any row padding past the pixels stays zero; only bytesPerUnit low bytes
  // of each packed value are written.
  bytes.assign(layout.Size(), 0);
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      uint32_t packed = 0;
      // A format with a layout that PackPixel does not know ends the conversion with false,
      // leaving bytes partly filled.
      if (!PackPixel(pixels[size_t(y) * width + x], format, packed)) return false;
      uint8_t* out = &bytes[size_t(y) * layout.pitch + size_t(x) * layout.bytesPerUnit];
      for (uint32_t i = 0; i < layout.bytesPerUnit; ++i) out[i] = uint8_t(packed >> (8 * i));
    }
  }
  return true;
}
