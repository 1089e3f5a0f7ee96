#pragma once
// Compression of 0xAARRGGBB pixels into DXT1, DXT3 or DXT5 blocks laid out as TextureLayout
// gives them. Colour endpoints are fitted by stb_dxt; DXT3 keeps four bits of alpha per pixel;
// DXT1 keeps one (alpha below 128 becomes transparent black).

#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"

// False for any other format or when the pixels do not cover width x height.
bool EncodeDxt(D3DFORMAT format, const std::vector<uint32_t>& pixels, uint32_t width, uint32_t height,
               std::vector<uint8_t>& blocks);
