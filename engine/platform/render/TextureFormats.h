#pragma once
// Layout of the texture formats the device stores: bytes per row and rows of a level in its
// nominal Direct3D format (what a lock hands out), and the CPU decoding of DXT blocks into
// 32-bit B, G, R, A pixels for upload.

#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"

struct cTextureLayout {
  bool supported = false;
  bool compressed = false;
  uint32_t bytesPerUnit = 0;  // per pixel, or per 4 x 4 block when compressed
  uint32_t pitch = 0;         // bytes per row (of blocks when compressed)
  uint32_t rows = 0;          // rows (of blocks when compressed)
  uint64_t Size() const { return uint64_t(pitch) * rows; }
};

cTextureLayout TextureLayout(D3DFORMAT format, uint32_t width, uint32_t height);

// Decodes a DXT1, DXT3 or DXT5 level laid out as TextureLayout gives it into width x height
// pixels of B, G, R, A bytes (0xAARRGGBB words). False for any other format or a short input.
bool DecodeDxt(D3DFORMAT format, const std::vector<uint8_t>& blocks, uint32_t width, uint32_t height,
               std::vector<uint32_t>& pixels);
