#pragma once
// Pixel layouts of GIM images, as pure functions over bytes: the 16- and 32-bit colours (red in
// the low bits), the DXT blocks with their colour half first, and the swizzled order of 16-byte
// x 8-row blocks. Colours come out as 0xAARRGGBB words.

#include <cstddef>
#include <cstdint>

enum eGimFormat : uint16_t {
  kGim5650 = 0,
  kGim5551 = 1,
  kGim4444 = 2,
  kGim8888 = 3,
  kGimIndex4 = 4,
  kGimIndex8 = 5,
  kGimIndex16 = 6,
  kGimIndex32 = 7,
  kGimDxt1 = 8,
  kGimDxt3 = 9,
  kGimDxt5 = 10,
};

constexpr bool IsGimColourFormat(uint32_t format) { return format <= kGim8888; }
constexpr bool IsGimIndexFormat(uint32_t format) { return format >= kGimIndex4 && format <= kGimIndex32; }
constexpr bool IsGimBlockFormat(uint32_t format) { return format >= kGimDxt1 && format <= kGimDxt5; }

// Bits per pixel of formats 0 to 7; 0 for the block formats and unknown ones.
uint32_t GimBitsPerPixel(uint32_t format);
// Bytes per 4 x 4 block of formats 8 to 10; 0 for the others.
uint32_t GimBytesPerBlock(uint32_t format);

// A pixel of formats 0 to 3, widened by repeating high bits; alpha 255 where there is none.
uint32_t GimColour(uint32_t format, const uint8_t* pixel);

// The palette index of pixel x in a row of formats 4 to 7 (4-bit indices low nibble first).
uint32_t GimIndex(uint32_t format, const uint8_t* row, uint32_t x);

// The 16 texels of a DXT1, DXT3 or DXT5 block, row by row.
void DecodeGimBlock(uint32_t format, const uint8_t* block, uint32_t (&texels)[16]);

// Rows of stride bytes from swizzled pixels: bytes 16j to 16j + 15 of row y are row y mod 8 of
// block (y / 8) x (stride / 16) + j, blocks being 128 bytes. Parts of rows whose source lies
// past sourceSize, and the bytes of a stride beyond its last whole block, are left as they are.
void UnswizzleGim(const uint8_t* source, size_t sourceSize, uint32_t stride, uint32_t rows, uint8_t* target);
