#pragma once
// BMP files, read by the layer itself: the Windows headers (40, 52, 56, 108 and 124 bytes) and
// the OS/2 ones (12 bytes, with 3-byte palette entries; 16 and 64 bytes), rows bottom-up or
// top-down (a negative height); 1, 4 and 8 bits through the palette (as many entries as the bit
// depth allows and the file holds; other indices are black), 16 and 32 bits plain or through bit
// masks, 24 bits; RLE8 and RLE4 coded rows. Alpha comes only from an alpha mask: the fourth byte
// of a plain 32-bit pixel is padding. Pixels an RLE file's codes skip are transparent black, and
// such a file reports alpha.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/image/ImageRows.h"

// The header's facts (an RLE file's codes are walked, to know whether they cover every pixel).
// False, with the reason, for a header this reader does not take or damaged RLE codes.
bool ReadBmpHeader(const uint8_t* bytes, size_t size, cImageHeader& header, std::string& reason);
// Whether the bytes can hold the pixels: every plain row present, RLE codes enough for the size.
bool BmpFitsBytes(const uint8_t* bytes, size_t size, const cImageHeader& header, std::string& reason);
// The pixels of the image the header describes into the rows. False, with the reason, for a
// damaged file.
bool DecodeBmp(const uint8_t* bytes, size_t size, const cImageHeader& header, const cImageRows& rows,
               std::string& reason);
