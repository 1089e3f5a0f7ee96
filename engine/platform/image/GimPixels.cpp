/*
 * Decodes GIM pixel data into 0xAARRGGBB words through pure functions over little-endian bytes.
 * GimColour and GimIndex read one pixel of a row format. DecodeGimBlock expands a DXT block
 * through BlockColours and BlockAlphas. UnswizzleGim rearranges the 16-byte x 8-row tiles into
 * plain rows before the row decoders run.
 */
#include "platform/image/GimPixels.h"

#include <array>
#include <cstring>

namespace {

constexpr uint32_t kOpaque = 0xFF000000u;
constexpr uint32_t kSwizzleWidth = 16, kSwizzleRows = 8, kSwizzleBlock = kSwizzleWidth * kSwizzleRows;

uint32_t Read16(const uint8_t* bytes) { return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8; }
uint32_t Read32(const uint8_t* bytes) { return Read16(bytes) | Read16(bytes + 2) << 16; }

// The top bits are repeated into the low ones: Widen4 maps 15 to 255 and 8 to 136, and Widen5 maps
// 16 to 128 | 4 = 132.
uint32_t Widen4(uint32_t value) { return value * 17; }
uint32_t Widen5(uint32_t value) { return value << 3 | value >> 2; }
uint32_t Widen6(uint32_t value) { return value << 2 | value >> 4; }

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

uint32_t Channel(uint32_t colour, int shift) { return colour >> shift & 0xFF; }

// Per channel (a x weightA + b x weightB) / (weightA + weightB), RGB only.
uint32_t Mix(uint32_t a, uint32_t b, uint32_t weightA, uint32_t weightB) {
  uint32_t result = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Only shifts 0, 8 and 16 are mixed, so the result's alpha is 0 and callers OR in kOpaque.
    // With weights 2 and 1, channels 255 and 0 give 510 / 3 = 170.
    result |= (Channel(a, shift) * weightA + Channel(b, shift) * weightB) / (weightA + weightB) << shift;
  }
  return result;
}

// Block colours are 5-6-5 with red in the high bits. The three-colour set, with transparent
// black last, is taken whenever colour 0 is not above colour 1, in all three formats.
std::array<uint32_t, 4> BlockColours(const uint8_t* block) {
  // Bytes 0 to 3 hold the indices, which DecodeGimBlock reads; the two endpoints are at bytes 4
  // and 6.
  const uint32_t raw0 = Read16(block + 4), raw1 = Read16(block + 6);
  const uint32_t c0 = Argb(0, Widen5(raw0 >> 11), Widen6(raw0 >> 5 & 63), Widen5(raw0 & 31));
  const uint32_t c1 = Argb(0, Widen5(raw1 >> 11), Widen6(raw1 >> 5 & 63), Widen5(raw1 & 31));
  // The comparison is made on the raw 5-6-5 values, not on the widened colours.
  if (raw0 > raw1) {
    return {c0 | kOpaque, c1 | kOpaque, Mix(c0, c1, 2, 1) | kOpaque, Mix(c0, c1, 1, 2) | kOpaque};
  }
  // The fourth colour is 0, transparent black.
  return {c0 | kOpaque, c1 | kOpaque, Mix(c0, c1, 1, 1) | kOpaque, 0};
}

// Eight alphas from alpha 0 and 1, the steps between them rounded to nearest.
std::array<uint32_t, 8> AlphaSteps(uint32_t a0, uint32_t a1) {
  std::array<uint32_t, 8> steps{a0, a1};
  if (a0 > a1) {
    // Six interpolated alphas when a0 is above a1: with 255 and 0, step 2 is (1530 + 3) / 7 = 219.
    // k counts down while i counts up, so the weight shifts from a0 toward a1.
    for (uint32_t k = 6, i = 2; k >= 1; --k, ++i) steps[i] = (k * a0 + (7 - k) * a1 + 3) / 7;
  } else {
    // Otherwise four interpolated steps follow, then the fixed values 0 and 255.
    for (uint32_t k = 4, i = 2; k >= 1; --k, ++i) steps[i] = (k * a0 + (5 - k) * a1 + 2) / 5;
    steps[6] = 0;
    steps[7] = 255;
  }
  return steps;
}

// DXT3: 4-bit alphas, four 16-bit rows; DXT5: 3-bit steps, 48 bits, then alpha 0 and 1.
std::array<uint32_t, 16> BlockAlphas(uint32_t format, const uint8_t* block) {
  std::array<uint32_t, 16> alphas{};
  if (format == kGimDxt3) {
    // Each 16-bit row at byte 8 + 2 x (i / 4) holds four alphas, with the row's first pixel in the
    // low nibble.
    for (uint32_t i = 0; i < 16; ++i) alphas[i] = Widen4(Read16(block + 8 + i / 4 * 2) >> (i % 4 * 4) & 15);
    return alphas;
  }
  const std::array<uint32_t, 8> steps = AlphaSteps(block[14], block[15]);
  uint64_t indices = 0;
  // The 48 bits of 3-bit indices are bytes 8 to 13, and bytes 14 and 15 are the two alpha
  // endpoints.
  for (int i = 0; i < 6; ++i) indices |= uint64_t(block[8 + i]) << (8 * i);
  for (uint32_t i = 0; i < 16; ++i) alphas[i] = steps[indices >> (3 * i) & 7];
  return alphas;
}

}  // namespace

uint32_t GimBitsPerPixel(uint32_t format) {
  constexpr uint32_t kBits[] = {16, 16, 16, 32, 4, 8, 16, 32};
  // The table is indexed by format, and formats above 7 give 0.
  return format <= kGimIndex32 ? kBits[format] : 0;
}

uint32_t GimBytesPerBlock(uint32_t format) {
  if (format == kGimDxt1) return 8;
  return format == kGimDxt3 || format == kGimDxt5 ? 16 : 0;
}

uint32_t GimColour(uint32_t format, const uint8_t* pixel) {
  const uint32_t value = Read16(pixel);
  switch (format) {
    // In the 16-bit colour formats red sits in the low bits, the reverse of the DXT colours.
    case kGim5650: return Argb(255, Widen5(value & 31), Widen6(value >> 5 & 63), Widen5(value >> 11 & 31));
    case kGim5551:
      return Argb(value >> 15 ? 255 : 0, Widen5(value & 31), Widen5(value >> 5 & 31), Widen5(value >> 10 & 31));
    case kGim4444:
      return Argb(Widen4(value >> 12), Widen4(value & 15), Widen4(value >> 4 & 15), Widen4(value >> 8 & 15));
    // 32-bit pixels are stored as R, G, B, A in byte order.
    case kGim8888: return Argb(pixel[3], pixel[0], pixel[1], pixel[2]);
    default: return 0;
  }
}

uint32_t GimIndex(uint32_t format, const uint8_t* row, uint32_t x) {
  switch (format) {
    // Two pixels share a byte with the even pixel in the low nibble, so x 3 reads the high nibble
    // of byte 1.
    case kGimIndex4: return row[x / 2] >> (x % 2 * 4) & 15;
    case kGimIndex8: return row[x];
    case kGimIndex16: return Read16(row + size_t(x) * 2);
    case kGimIndex32: return Read32(row + size_t(x) * 4);
    default: return 0;
  }
}

void DecodeGimBlock(uint32_t format, const uint8_t* block, uint32_t (&texels)[16]) {
  const std::array<uint32_t, 4> colours = BlockColours(block);
  const uint32_t indices = Read32(block);
  for (uint32_t i = 0; i < 16; ++i) texels[i] = colours[indices >> (2 * i) & 3];
  // DXT1 keeps the alphas of the colour set: 255, or 0 for the transparent entry.
  if (format == kGimDxt1) return;
  const std::array<uint32_t, 16> alphas = BlockAlphas(format, block);
  // DXT3 and DXT5 replace each texel's alpha and keep its RGB.
  for (uint32_t i = 0; i < 16; ++i) texels[i] = (texels[i] & 0x00FFFFFFu) | alphas[i] << 24;
}

void UnswizzleGim(const uint8_t* source, size_t sourceSize, uint32_t stride, uint32_t rows, uint8_t* target) {
  const uint32_t blocksPerRow = stride / kSwizzleWidth;
  for (uint32_t y = 0; y < rows; ++y) {
    for (uint32_t j = 0; j < blocksPerRow; ++j) {
      const size_t block = size_t(y / kSwizzleRows) * blocksPerRow + j;
      // With stride 32, the second 16 bytes of row 9 (j 1) come from block 1 x 2 + 1 = 3, at 3 x
      // 128 + 1 x 16 = 400.
      const size_t from = block * kSwizzleBlock + y % kSwizzleRows * kSwizzleWidth;
      if (from + kSwizzleWidth > sourceSize) continue;
      std::memcpy(target + size_t(y) * stride + j * kSwizzleWidth, source + from, kSwizzleWidth);
    }
  }
}
