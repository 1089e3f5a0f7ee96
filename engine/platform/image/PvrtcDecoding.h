#pragma once
// PVRTC, the compression of the PVR container's pixel types 0x18 and 0x19: 64-bit blocks of
// 4 x 4 pixels (4 bits per pixel) or 8 x 4 pixels (2 bits per pixel) in Morton order, each a
// word of modulation bits and a word with two colours. The colour images A and B are upscaled
// bilinearly between block centres, wrapping at the edges, and every pixel blends A and B by its
// modulation value. Sides are powers of two; a level has at least 2 blocks in each direction.

#include <cstddef>
#include <cstdint>

// Bytes of one level.
uint64_t PvrtcDataSize(bool twoBitMode, uint32_t width, uint32_t height);

// Decodes one level into width x height pixels of R, G, B, A bytes, row by row. False, with the
// output untouched, for sides that are not powers of two or fewer bytes than PvrtcDataSize.
bool DecompressPvrtc(const uint8_t* data, size_t size, bool twoBitMode, uint32_t width, uint32_t height,
                     uint8_t* output);
