/*
 * Gives the memory layout of a texture level in its Direct3D format and decodes DXT levels on the
 * CPU. TextureLayout measures rows in pixels or in 4×4 blocks. DecodeDxt walks the blocks in that
 * layout and has DecodeBlock expand each block to 16 pixels. The colour half and the alpha half of
 * a block are decoded separately and then merged.
 */
#include "platform/render/TextureFormats.h"

#include <array>
#include <cstddef>

namespace {

// Formats not listed give 0, so TextureLayout tries the block formats next. A format that gets 0
// from both keeps the default layout, which reads as unsupported.
uint32_t BytesPerPixel(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8: return 4;
    case D3DFMT_R8G8B8: return 3;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4: return 2;
    default: return 0;
  }
}

// DXT1 holds a 4×4 block in 8 bytes, while DXT3 and DXT5 put 8 more bytes of alpha in front of the
// colour half.
uint32_t BytesPerBlock(D3DFORMAT format) {
  switch (format) {
    case D3DFMT_DXT1: return 8;
    case D3DFMT_DXT3:
    case D3DFMT_DXT5: return 16;
    default: return 0;
  }
}

// Reads the two bytes little-endian, low byte first.
uint32_t Read16(const uint8_t* bytes) { return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8; }

// Each channel is widened to 8 bits by repeating its top bits in the low bits. For example, red 31
// gives 248|7 = 255, green 63 gives 252|3 = 255, and 0 stays 0.
uint32_t Widen565(uint32_t colour) {
  uint32_t r = colour >> 11 & 31, g = colour >> 5 & 63, b = colour & 31;
  return (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
}

// Computes a weighted average of each of the low three bytes, truncated. For example, channels 255
// and 0 with weights 2 and 1 give 510/3 = 170.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weightA, uint32_t weightB) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    uint32_t channel = ((a >> shift & 255) * weightA + (b >> shift & 255) * weightB) / (weightA + weightB);
    result |= channel << shift;
  }
  return result;
}

// The four colours of a block, RGB only; alpha 255 except DXT1's transparent fourth colour.
std::array<uint32_t, 4> BlockColours(const uint8_t* block, bool allowTransparent) {
  uint32_t raw0 = Read16(block), raw1 = Read16(block + 2);
  uint32_t c0 = Widen565(raw0), c1 = Widen565(raw1);
  constexpr uint32_t kOpaque = 0xFF000000u;
  // The test compares the raw 16-bit endpoints, not the widened colours. In DXT1, raw0 ≤ raw1
  // selects three colours plus a transparent black, while DXT3 and DXT5 always use four colours.
  if (raw0 > raw1 || !allowTransparent) {
    return {c0 | kOpaque, c1 | kOpaque, Mix(c0, c1, 2, 1) | kOpaque, Mix(c0, c1, 1, 2) | kOpaque};
  }
  return {c0 | kOpaque, c1 | kOpaque, Mix(c0, c1, 1, 1) | kOpaque, 0};
}

std::array<uint8_t, 16> ExplicitAlpha(const uint8_t* block) {
  std::array<uint8_t, 16> alpha{};
  for (int i = 0; i < 16; ++i) {
    // Each byte packs two 4-bit alphas, low nibble first. Multiplying by 17 maps 15 to 255.
    uint8_t nibble = block[i / 2] >> (i % 2 * 4) & 15;
    alpha[i] = uint8_t(nibble * 17);
  }
  return alpha;
}

std::array<uint8_t, 16> InterpolatedAlpha(const uint8_t* block) {
  uint32_t a0 = block[0], a1 = block[1];
  std::array<uint32_t, 8> palette{a0, a1};
  // When a0 > a1 the palette holds six interpolated steps; otherwise it holds four steps plus 0
  // and 255. For example, a0 = 255 and a1 = 0 give palette[2] = 6·255/7 = 218.
  if (a0 > a1) {
    for (uint32_t i = 1; i < 7; ++i) palette[i + 1] = ((7 - i) * a0 + i * a1) / 7;
  } else {
    for (uint32_t i = 1; i < 5; ++i) palette[i + 1] = ((5 - i) * a0 + i * a1) / 5;
    palette[6] = 0;
    palette[7] = 255;
  }
  uint64_t bits = 0;
  // The 48 bits hold sixteen 3-bit indices, with pixel 0 in the lowest bits.
  for (int i = 0; i < 6; ++i) bits |= uint64_t(block[2 + i]) << (8 * i);
  std::array<uint8_t, 16> alpha{};
  for (int i = 0; i < 16; ++i) alpha[i] = uint8_t(palette[bits >> (3 * i) & 7]);
  return alpha;
}

void DecodeBlock(D3DFORMAT format, const uint8_t* block, uint32_t (&out)[16]) {
  // For DXT3 and DXT5 the colour half starts after the 8 alpha bytes.
  const uint8_t* colourBlock = format == D3DFMT_DXT1 ? block : block + 8;
  std::array<uint32_t, 4> colours = BlockColours(colourBlock, format == D3DFMT_DXT1);
  // Sixteen 2-bit indices are stored row by row, so pixel i sits at row i/4 and column i%4.
  uint32_t indices = uint32_t(colourBlock[4]) | uint32_t(colourBlock[5]) << 8 | uint32_t(colourBlock[6]) << 16 |
                     uint32_t(colourBlock[7]) << 24;
  for (int i = 0; i < 16; ++i) out[i] = colours[indices >> (2 * i) & 3];
  if (format == D3DFMT_DXT1) return;
  std::array<uint8_t, 16> alpha = format == D3DFMT_DXT3 ? ExplicitAlpha(block) : InterpolatedAlpha(block);
  // The colour half's RGB is kept and the alpha from the alpha half replaces it.
  for (int i = 0; i < 16; ++i) out[i] = (out[i] & 0x00FFFFFFu) | uint32_t(alpha[i]) << 24;
}

}  // namespace

cTextureLayout TextureLayout(D3DFORMAT format, uint32_t width, uint32_t height) {
  cTextureLayout layout;
  if (uint32_t perPixel = BytesPerPixel(format)) {
    layout = {true, false, perPixel, width * perPixel, height};
  } else if (uint32_t perBlock = BytesPerBlock(format)) {
    // Sizes round up to whole blocks. For example, a 5×3 DXT1 level is 2 blocks wide with a pitch
    // of 16 bytes and has 1 block row.
    layout = {true, true, perBlock, ((width + 3) / 4) * perBlock, (height + 3) / 4};
  }
  return layout;
}

bool DecodeDxt(D3DFORMAT format, const std::vector<uint8_t>& blocks, uint32_t width, uint32_t height,
               std::vector<uint32_t>& pixels) {
  cTextureLayout layout = TextureLayout(format, width, height);
  // Uncompressed formats fail here too, because their layout is not compressed.
  if (!layout.compressed || blocks.size() < layout.Size()) return false;
  pixels.assign(size_t(width) * height, 0);
  uint32_t decoded[16];
  for (uint32_t blockY = 0; blockY < layout.rows; ++blockY) {
    for (uint32_t blockX = 0; blockX < layout.pitch / layout.bytesPerUnit; ++blockX) {
      DecodeBlock(format, &blocks[blockY * layout.pitch + blockX * layout.bytesPerUnit], decoded);
      for (uint32_t i = 0; i < 16; ++i) {
        uint32_t x = blockX * 4 + i % 4, y = blockY * 4 + i / 4;
        // Blocks on the right or bottom edge of a size that is not a multiple of 4 cover pixels
        // outside the level, and those pixels are skipped.
        if (x < width && y < height) pixels[size_t(y) * width + x] = decoded[i];
      }
    }
  }
  return true;
}
