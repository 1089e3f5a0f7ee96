#pragma once
// Image files in memory, whatever their format: the facts of their header (D3DX image
// information) and their decoded pixels. PNG, BMP and TGA go through stb_image, JPEG through
// libjpeg-turbo, DDS through the layer's own reader.

#include <cstddef>
#include <cstdint>

#include "platform/image/D3dxImageTypes.h"
#include "platform/image/cImage.h"

// Reads only as far as the header (a DDS file's first level must also be present). False, with
// a log line, for bytes no reader recognises.
bool ReadImageInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO& info);

// Decodes the first image: DDS files keep their format, every other file becomes A8R8G8B8 or
// X8R8G8B8. Images wider or taller than maxSide are refused before anything is decoded. False,
// with a log line, for damaged, cut-short or implausible files.
bool DecodeImage(const uint8_t* bytes, size_t size, uint32_t maxSide, cImage& image, D3DXIMAGE_INFO& info);
