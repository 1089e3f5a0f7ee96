#include "platform/image/StbDecoding.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#include <stb_image.h>

#include "platform/system/PlatformLog.h"

namespace {

constexpr const char* kSource = "platform\\image\\StbDecoding";

// Deflate expands at most 1032 times; at one bit per pixel that is this many pixels per byte.
constexpr uint64_t kMaxPngPixelsPerByte = 8 * 1032;
// A TGA run packet of two bytes gives at most 128 pixels.
constexpr uint64_t kMaxTgaRunPixelsPerByte = 64;

uint32_t Read16(const uint8_t* bytes, size_t at) {
  return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8;
}

uint32_t Read32(const uint8_t* bytes, size_t at) { return Read16(bytes, at) | Read16(bytes, at + 2) << 16; }

uint32_t ReadBigEndian32(const uint8_t* bytes, size_t at) {
  return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 |
         bytes[at + 3];
}

// stb grows its data buffer by a chunk's stated length before reading it, so every chunk up to
// the end chunk must lie within the bytes.
bool PngChunksPresent(const uint8_t* bytes, size_t size) {
  constexpr size_t kChunkOverhead = 12;  // length, type, check sum
  size_t at = 8;
  while (size - at >= kChunkOverhead) {
    uint64_t length = ReadBigEndian32(bytes, at);
    if (length > size - at - kChunkOverhead) return false;
    if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
    at += kChunkOverhead + length;
  }
  return false;
}

bool IsPng(const uint8_t* bytes, size_t size) { return size >= 8 && bytes[0] == 0x89 && bytes[1] == 'P'; }

bool IsBmp(const uint8_t* bytes, size_t size) { return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

// Row bytes times rows, from the pixel offset: every uncompressed row must be there.
bool BmpPixelsPresent(const uint8_t* bytes, size_t size, const cStbHeader& header) {
  if (size < 30) return false;
  uint32_t headerSize = Read32(bytes, 14);
  bool core = headerSize == 12;
  if (!core && size < 34) return false;
  uint32_t bits = core ? Read16(bytes, 24) : Read16(bytes, 28);
  uint32_t compression = core ? 0 : Read32(bytes, 30);
  if (compression != 0 && compression != 3 && compression != 6) return false;
  uint64_t rowBytes = (uint64_t(header.width) * bits + 31) / 32 * 4;
  uint64_t needed = uint64_t(Read32(bytes, 10)) + rowBytes * header.height;
  return needed <= size;
}

bool TgaPixelsPresent(const uint8_t* bytes, size_t size, const cStbHeader& header) {
  if (size < 18) return false;
  uint64_t paletteBytes = bytes[1] == 1 ? uint64_t(Read16(bytes, 5)) * ((bytes[7] + 7u) / 8) : 0;
  uint64_t offset = 18 + uint64_t(bytes[0]) + paletteBytes;
  if (offset > size) return false;
  uint64_t pixels = uint64_t(header.width) * header.height;
  uint64_t left = size - offset;
  if (bytes[2] >= 9) return pixels <= left * kMaxTgaRunPixelsPerByte;
  return pixels * ((bytes[16] + 7u) / 8) <= left;
}

bool IsPlausible(const uint8_t* bytes, size_t size, const cStbHeader& header) {
  if (IsPng(bytes, size)) {
    return uint64_t(header.width) * header.height <= size * kMaxPngPixelsPerByte &&
           PngChunksPresent(bytes, size);
  }
  if (IsBmp(bytes, size)) return BmpPixelsPresent(bytes, size, header);
  return TgaPixelsPresent(bytes, size, header);
}

}  // namespace

bool ReadStbHeader(const uint8_t* bytes, size_t size, cStbHeader& header) {
  header = cStbHeader();
  if (bytes == nullptr || size == 0 || size > size_t(INT_MAX)) return false;
  int width = 0, height = 0, components = 0;
  if (!stbi_info_from_memory(bytes, int(size), &width, &height, &components) || width <= 0 || height <= 0) {
    return false;
  }
  header.width = uint32_t(width);
  header.height = uint32_t(height);
  header.hasAlpha = components == 2 || components == 4;
  return true;
}

bool DecodeWithStb(const uint8_t* bytes, size_t size, cStbHeader& header, std::vector<uint32_t>& pixels) {
  pixels.clear();
  if (!ReadStbHeader(bytes, size, header)) {
    PlatformLog(kPlatformError, kSource, 0, "image header is not read");
    return false;
  }
  if (!IsPlausible(bytes, size, header)) {
    PlatformLog(kPlatformError, kSource, 0, "image of %u x %u does not fit its %zu bytes", header.width,
          header.height, size);
    return false;
  }
  int width = 0, height = 0, components = 0;
  stbi_uc* rgba = stbi_load_from_memory(bytes, int(size), &width, &height, &components, 4);
  if (rgba == nullptr || uint32_t(width) != header.width || uint32_t(height) != header.height) {
    const char* reason = stbi_failure_reason();
    PlatformLog(kPlatformError, kSource, 0, "image data is damaged: %s", reason != nullptr ? reason : "size changed");
    stbi_image_free(rgba);
    return false;
  }
  pixels.resize(size_t(width) * size_t(height));
  for (size_t i = 0; i < pixels.size(); ++i) {
    const stbi_uc* p = rgba + i * 4;
    pixels[i] = uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  stbi_image_free(rgba);
  return true;
}
