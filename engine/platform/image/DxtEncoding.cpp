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
    uint32_t x = std::min(blockX * 4 + i % 4, width - 1), y = std::min(blockY * 4 + i / 4, height - 1);
    uint32_t pixel = pixels[size_t(y) * width + x];
    rgba[i * 4 + 0] = uint8_t(pixel >> 16);
    rgba[i * 4 + 1] = uint8_t(pixel >> 8);
    rgba[i * 4 + 2] = uint8_t(pixel);
    rgba[i * 4 + 3] = uint8_t(pixel >> 24);
  }
}

void EncodeExplicitAlpha(const uint8_t (&rgba)[kBlockPixels * 4], uint8_t* block) {
  std::fill(block, block + 8, 0);
  for (int i = 0; i < kBlockPixels; ++i) {
    uint32_t nibble = (uint32_t(rgba[i * 4 + 3]) * 15 + 127) / 255;
    block[i / 2] = uint8_t(block[i / 2] | nibble << (i % 2 * 4));
  }
}

void EncodeBlock(D3DFORMAT format, const uint8_t (&rgba)[kBlockPixels * 4], uint8_t* block) {
  if (format == D3DFMT_DXT1) {
    stb_compress_dxt_block(block, rgba, 0, STB_DXT_HIGHQUAL);
  } else if (format == D3DFMT_DXT5) {
    stb_compress_dxt_block(block, rgba, 1, STB_DXT_HIGHQUAL);
  } else {
    EncodeExplicitAlpha(rgba, block);
    stb_compress_dxt_block(block + 8, rgba, 0, STB_DXT_HIGHQUAL);
  }
}

}  // namespace

bool EncodeDxt(D3DFORMAT format, const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height,
               std::vector<uint8_t>& blocks) {
  cTextureLayout layout = TextureLayout(format, width, height);
  if (!layout.compressed || width == 0 || height == 0 || pixels.size() < size_t(width) * height) return false;
  blocks.assign(layout.Size(), 0);
  uint8_t rgba[kBlockPixels * 4];
  for (uint32_t blockY = 0; blockY < layout.rows; ++blockY) {
    for (uint32_t blockX = 0; blockX < layout.pitch / layout.bytesPerUnit; ++blockX) {
      GatherBlock(pixels, width, height, blockX, blockY, rgba);
      EncodeBlock(format, rgba,
                  &blocks[size_t(blockY) * layout.pitch + size_t(blockX) * layout.bytesPerUnit]);
    }
  }
  return true;
}
