#pragma once
// Image files in memory, whatever their format: the facts of their header (D3DX image
// information) and their decoded pixels. PNG goes through libpng, BMP and DDS through the
// layer's own readers, TGA through stb_image, JPEG through libjpeg-turbo. Refusals log the file's
// kind, its size and the reader's own reason.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "platform/image/D3dxImageTypes.h"
#include "platform/image/ImageRows.h"
#include "platform/image/cImage.h"

// Reads only as far as the header (a DDS file's first level must also be present, an RLE BMP's
// codes are walked). False, with a log line, for bytes no reader recognises or takes.
bool ReadImageInfo(const uint8_t* bytes, size_t size, D3DXIMAGE_INFO& info);

// Where DecodeImage writes: asked once, after the header is read and the image is found to fit
// its bytes and the side limit, for rows that hold the image the information describes. Null
// bits stop the decoding (the function logs why).
using tImageRowsFor = std::function<cImageRows(const D3DXIMAGE_INFO& info)>;

// Decodes the first image into the rows asked for: DDS files keep their format and layout, every
// other file becomes 0xAARRGGBB words (X8R8G8B8 or A8R8G8B8 in the information). Images wider or
// taller than maxSide are refused before anything is decoded. False, with a log line, for
// damaged, cut-short or implausible files; the rows may then be partly written.
bool DecodeImage(const uint8_t* bytes, size_t size, uint32_t maxSide, const tImageRowsFor& rowsFor,
                 D3DXIMAGE_INFO& info);
// The same into an image of its own, in the format the information names.
bool DecodeImage(const uint8_t* bytes, size_t size, uint32_t maxSide, cImage& image, D3DXIMAGE_INFO& info);
