#pragma once
// TGA files through stb_image, built here with only its TGA reader: colour-mapped, true-colour and
// grey images, plain or run-length coded. Rows run bottom-up or top-down (descriptor bit 5) and
// left to right or right to left (bit 4). TGA has no signature: a file is one when its header
// reads as one.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image/ImageRows.h"

// The header of a TGA file; false for anything else, without a reason (the bytes are tried as a
// TGA only when nothing else took them).
bool ReadTgaHeader(const uint8_t* bytes, size_t size, cImageHeader& header);
// Whether the bytes hold the pixels: plain pixels in full, run-length coded ones in packets that
// cover every pixel.
bool TgaFitsBytes(const uint8_t* bytes, size_t size, const cImageHeader& header, std::string& reason);
// The pixels of the image the header describes into the rows, through stb's image of the file's
// own component count. False, with stb's reason, for a damaged file.
bool DecodeTga(const uint8_t* bytes, size_t size, const cImageHeader& header, const cImageRows& rows,
               std::string& reason);
