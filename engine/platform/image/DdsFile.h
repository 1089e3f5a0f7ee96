#pragma once
// The DDS container, read and written by the layer itself: one 2-D level (the first) in
// A8R8G8B8, X8R8G8B8, DXT1, DXT3 or DXT5. Cube maps, volumes and other pixel formats are refused.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/image/D3dxImageTypes.h"
#include "platform/image/ImageRows.h"
#include "platform/image/cImage.h"

// The header's facts, once the first level is known to lie within the bytes. False, with a log
// line, for anything else.
bool ReadDdsInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO& info);
// The first level.
bool ReadDds(const uint8_t* bytes, size_t size, cImage& image);
// The first level of the file whose info was read, copied into rows laid out as the level (a row
// per row of blocks for DXT).
void CopyDdsLevel(const uint8_t* bytes, const D3DXIMAGE_INFO& info, const cImageRows& rows);
// A DDS file of one level; empty for formats the container is not written in.
std::vector<uint8_t> WriteDds(const cImage& image);
