#pragma once
// Conversion of 0xAARRGGBB pixels into any device format that has a memory layout: the 32-,
// 24- and 16-bit ones by truncating each channel, the DXT ones by compression.

#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"

// False for formats without a layout (V8U8, YUY2, ...) or pixels that do not cover the size.
bool EncodePixels(const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height, D3DFORMAT format,
                  std::vector<uint8_t>& bytes);
