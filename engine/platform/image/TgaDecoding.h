#pragma once
// PNG, BMP and TGA through stb_image, built here with only those three readers. Before stb
// sizes its output from a header, the header is checked against the bytes: uncompressed BMP and
// TGA pixels and every PNG chunk must all be present, compressed pixels may not expand past what
// their coding allows.

#include <cstddef>
#include <cstdint>
#include <vector>

struct cStbHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  bool hasAlpha = false;
};

// The header of a PNG, BMP or TGA file; false for anything else.
bool ReadStbHeader(const uint8_t* bytes, size_t size, cStbHeader& header);

// The image as 0xAARRGGBB words. False, with a log line, for damaged or implausible files.
bool DecodeWithStb(const uint8_t* bytes, size_t size, cStbHeader& header, std::vector<uint32_t>& pixels);
