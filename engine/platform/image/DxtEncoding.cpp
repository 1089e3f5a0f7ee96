/*
 * Compresses 0xAARRGGBB pixels into DXT blocks, one 4 x 4 block at a time in row order. EncodeDxt
 * walks the block grid that TextureLayout gives, and GatherBlock turns each block into 64 RGBA
 * bytes. EncodeBlock then picks the encoder. stb_dxt fits the colours of opaque DXT1 blocks, of
 * DXT5 blocks and of DXT3's colour half. Local code writes DXT3's alpha and DXT1 blocks that have
 * a transparent pixel.
 */
#include "platform/image/DxtEncoding.h"

#include <algorithm>
#include <cstring>  // stb_dxt uses memcpy without including it

#define STB_DXT_IMPLEMENTATION
#include <stb_dxt.h>

#include "platform/render/TextureFormats.h"

namespace {

constexpr int kBlockPixels = 16;

// The 4 x 4 pixels of a block as R, G, B, A bytes; blocks past the image edge repeat its last
// row and column, so the edge colours still decide the endpoints.
void GatherBlock(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, uint32_t blockX,
                 uint32_t blockY, uint8_t (&rgba)[kBlockPixels * 4]) {
  for (uint32_t i = 0; i < kBlockPixels; ++i) {
    // Clamping repeats the edge pixels: with width 10, block column 2 covers x 8 to 11 and reads x
    // 8, 9, 9 and 9.
    uint32_t x = std::min(blockX * 4 + i % 4, width - 1), y = std::min(blockY * 4 + i / 4, height - 1);
    uint32_t pixel = pixels[size_t(y) * width + x];
    rgba[i * 4 + 0] = uint8_t(pixel >> 16);
    rgba[i * 4 + 1] = uint8_t(pixel >> 8);
    rgba[i * 4 + 2] = uint8_t(pixel);
    rgba[i * 4 + 3] = uint8_t(pixel >> 24);
  }
}

// DXT3's first 8 bytes hold one rounded 4-bit alpha per pixel, two per byte, with the even pixel
// in the low nibble. Alpha 128 gives (1920 + 127) / 255 = 8, and alpha 255 gives 15.
void EncodeExplicitAlpha(const uint8_t (&rgba)[kBlockPixels * 4], uint8_t* block) {
  std::fill(block, block + 8, 0);
  for (int i = 0; i < kBlockPixels; ++i) {
    uint32_t nibble = (uint32_t(rgba[i * 4 + 3]) * 15 + 127) / 255;
    block[i / 2] = uint8_t(block[i / 2] | nibble << (i % 2 * 4));
  }
}

bool IsTransparent(const uint8_t (&rgba)[kBlockPixels * 4], int i) { return rgba[i * 4 + 3] < 128; }

uint32_t To565(const uint8_t* rgb) {
  return uint32_t(rgb[0] >> 3) << 11 | uint32_t(rgb[1] >> 2) << 5 | rgb[2] >> 3;
}

// Channel 0 is red, 1 green and 2 blue. The top bits are repeated into the low ones, so 31 in five
// bits becomes 248 | 7 = 255.
uint32_t From565(uint32_t colour, int channel) {
  uint32_t bits = channel == 1 ? 6 : 5, shift = channel == 0 ? 11 : channel == 1 ? 5 : 0;
  uint32_t value = colour >> shift & ((1u << bits) - 1);
  return value << (8 - bits) | value >> (2 * bits - 8);
}

// DXT1's three-colour mode (colour 0 not above colour 1), index 3 transparent black: the
// endpoints span the opaque pixels' bounding box, each opaque pixel takes the nearest colour.
void EncodeTransparentDxt1(const uint8_t (&rgba)[kBlockPixels * 4], uint8_t* block) {
  uint8_t low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
  for (int i = 0; i < kBlockPixels; ++i) {
    if (IsTransparent(rgba, i)) continue;
    for (int c = 0; c < 3; ++c) {
      low[c] = std::min(low[c], rgba[i * 4 + c]);
      high[c] = std::max(high[c], rgba[i * 4 + c]);
    }
  }
  // Putting the smaller 5-6-5 value first keeps colour 0 not above colour 1, which selects the
  // three-colour mode. With no opaque pixel, low stays white and high black, so the endpoints are
  // 0 and 0xFFFF and every index is 3.
  uint32_t colour0 = std::min(To565(low), To565(high)), colour1 = std::max(To565(low), To565(high));
  uint32_t palette[3][3];
  for (int c = 0; c < 3; ++c) {
    palette[0][c] = From565(colour0, c);
    palette[1][c] = From565(colour1, c);
    // The third entry is the halfway colour of the three-colour mode.
    palette[2][c] = (palette[0][c] + palette[1][c]) / 2;
  }
  uint32_t indices = 0;
  for (int i = 0; i < kBlockPixels; ++i) {
    uint32_t best = 3, bestDistance = UINT32_MAX;
    // Transparent pixels skip the search and keep index 3.
    for (uint32_t entry = 0; entry < 3 && !IsTransparent(rgba, i); ++entry) {
      uint32_t distance = 0;
      for (int c = 0; c < 3; ++c) {
        int difference = int(rgba[i * 4 + c]) - int(palette[entry][c]);
        distance += uint32_t(difference * difference);
      }
      if (distance < bestDistance) {
        best = entry;
        bestDistance = distance;
      }
    }
    indices |= best << (2 * i);
  }
  // The two endpoints come first as little-endian 16-bit values, then 32 bits of 2-bit indices
  // with pixel 0 in the lowest bits.
  const uint32_t words[2] = {colour0 | colour1 << 16, indices};
  for (int i = 0; i < 8; ++i) block[i] = uint8_t(words[i / 4] >> (8 * (i % 4)));
}

bool HasTransparentPixel(const uint8_t (&rgba)[kBlockPixels * 4]) {
  for (int i = 0; i < kBlockPixels; ++i) {
    if (IsTransparent(rgba, i)) return true;
  }
  return false;
}

void EncodeBlock(D3DFORMAT format, const uint8_t (&rgba)[kBlockPixels * 4], uint8_t* block) {
  // stb_dxt's DXT1 output has no transparent index, so any block with an alpha below 128 goes to
  // the local three-colour encoder.
  if (format == D3DFMT_DXT1 && HasTransparentPixel(rgba)) {
    EncodeTransparentDxt1(rgba, block);
  } else if (format == D3DFMT_DXT1) {
    stb_compress_dxt_block(block, rgba, 0, STB_DXT_HIGHQUAL);
  } else if (format == D3DFMT_DXT5) {
    // Passing 1 for alpha makes stb_dxt write the 16-byte block, including its interpolated alpha
    // half.
    stb_compress_dxt_block(block, rgba, 1, STB_DXT_HIGHQUAL);
  } else {
    // The remaining case writes the DXT3 layout: explicit alpha in bytes 0 to 7, then the colour
    // block in bytes 8 to 15.
    EncodeExplicitAlpha(rgba, block);
    stb_compress_dxt_block(block + 8, rgba, 0, STB_DXT_HIGHQUAL);
  }
}

}  // namespace

bool EncodeDxt(D3DFORMAT format, const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height,
               std::vector<uint8_t>& blocks) {
  cTextureLayout layout = TextureLayout(format, width, height);
  // Fails for uncompressed formats, for zero sizes and for pixel vectors shorter than width x
  // height; blocks is left untouched then.
  if (!layout.compressed || width == 0 || height == 0 || pixels.size() < size_t(width) * height) return false;
  // Sized from the layout and zero-filled before any block is written.
  blocks.assign(layout.Size(), 0);
  uint8_t rgba[kBlockPixels * 4];
  for (uint32_t blockY = 0; blockY < layout.rows; ++blockY) {
    // The number of blocks across a row is pitch / bytesPerUnit, and each block is written at its
    // row's pitch offset plus its column's bytes.
    for (uint32_t blockX = 0; blockX < layout.pitch / layout.bytesPerUnit; ++blockX) {
      GatherBlock(pixels, width, height, blockX, blockY, rgba);
      EncodeBlock(format, rgba,
                  &blocks[size_t(blockY) * layout.pitch + size_t(blockX) * layout.bytesPerUnit]);
    }
  }
  return true;
}
