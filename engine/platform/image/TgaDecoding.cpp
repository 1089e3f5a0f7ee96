#include "platform/image/TgaDecoding.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

namespace {

constexpr size_t kHeaderSize = 18;
constexpr size_t kDescriptorAt = 17;
constexpr uint8_t kRightToLeft = 0x10;
constexpr uint8_t kRunPacket = 0x80;

uint32_t Read16(const uint8_t* bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
}

// One pixel of stb's image (grey, grey and alpha, RGB or RGBA) as a 0xAARRGGBB word.
uint32_t Pixel(const stbi_uc* samples, int components) {
  switch (components) {
    case 1:
      return 0xFF000000u | uint32_t(samples[0]) * 0x010101u;
    case 2:
      return uint32_t(samples[1]) << 24 | uint32_t(samples[0]) * 0x010101u;
    case 3:
      return 0xFF000000u | uint32_t(samples[0]) << 16 | uint32_t(samples[1]) << 8 | samples[2];
    default:
      return uint32_t(samples[3]) << 24 | uint32_t(samples[0]) << 16 | uint32_t(samples[1]) << 8 | samples[2];
  }
}

// The bytes of one stored pixel, or of one colour-map index.
uint64_t PixelBytes(const uint8_t* bytes) { return (bytes[16] + 7u) / 8; }

// Whether the packets from the offset on cover every pixel within the bytes: each is a count byte,
// then one pixel for a run or count pixels for a raw packet. stb reads past the end as zeros, so a
// file cut inside its packets would otherwise decode as whole.
bool PacketsCoverPixels(const uint8_t* bytes, size_t size, uint64_t offset, uint64_t pixels) {
  for (uint64_t at = offset; pixels > 0;) {
    if (at >= size) return false;
    const uint8_t packet = bytes[at++];
    const uint64_t count = (packet & 0x7Fu) + 1u;
    const uint64_t stored = (packet & kRunPacket) != 0 ? PixelBytes(bytes) : count * PixelBytes(bytes);
    if (stored > size - at) return false;
    at += stored;
    pixels -= std::min(count, pixels);
  }
  return true;
}

}  // namespace

bool ReadTgaHeader(const uint8_t* bytes, size_t size, cImageHeader& header) {
  header = cImageHeader();
  if (bytes == nullptr || size < kHeaderSize || size > size_t(INT_MAX)) return false;
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(bytes, int(size), &width, &height, &components) || width <= 0 || height <= 0) {
    return false;
  }
  header.width = uint32_t(width);
  header.height = uint32_t(height);
  header.hasAlpha = components == 2 || components == 4;
  return true;
}

bool TgaFitsBytes(const uint8_t* bytes, size_t size, const cImageHeader& header, std::string& reason) {
  const uint64_t paletteBytes = bytes[1] == 1 ? uint64_t(Read16(bytes, 5)) * ((bytes[7] + 7u) / 8) : 0;
  const uint64_t offset = kHeaderSize + uint64_t(bytes[0]) + paletteBytes;
  const uint64_t pixels = uint64_t(header.width) * header.height;
  const bool runLength = bytes[2] >= 9;
  const bool fits = offset <= size && (runLength ? PacketsCoverPixels(bytes, size, offset, pixels)
                                                 : pixels * PixelBytes(bytes) <= size - offset);
  if (fits) return true;
  char text[96];
  std::snprintf(text, sizeof text, "%s pixels of %u x %u do not fit",
                runLength ? "run-length coded" : "plain", header.width, header.height);
  reason = text;
  return false;
}

bool DecodeTga(const uint8_t* bytes, size_t size, const cImageHeader& header, const cImageRows& rows,
               std::string& reason) {
  int width = 0, height = 0, components = 0;
  stbi_uc* samples = size <= size_t(INT_MAX)
                         ? stbi_load_from_memory(bytes, int(size), &width, &height, &components, 0)
                         : nullptr;
  if (samples == nullptr) {
    const char* failure = stbi_failure_reason();
    reason = failure != nullptr ? failure : "not decoded";
    return false;
  }
  if (uint32_t(width) != header.width || uint32_t(height) != header.height) {
    stbi_image_free(samples);
    reason = "size differs from the header's";
    return false;
  }
  // stb turns bottom-up rows upright but leaves right-to-left ones as stored.
  const bool rightToLeft = (bytes[kDescriptorAt] & kRightToLeft) != 0;
  for (int y = 0; y < height; ++y) {
    const stbi_uc* row = samples + size_t(y) * size_t(width) * size_t(components);
    for (int x = 0; x < width; ++x) {
      const int column = rightToLeft ? width - 1 - x : x;
      const uint32_t pixel = Pixel(row + size_t(column) * size_t(components), components);
      std::memcpy(rows.Row(uint32_t(y)) + size_t(x) * 4, &pixel, 4);
    }
  }
  stbi_image_free(samples);
  return true;
}
