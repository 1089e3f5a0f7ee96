#pragma once
// A decoded image held in one device format and laid out as a texture level of that format
// (TextureLayout): what the readers produce, the conversions work on and the DDS writer stores.

#include <cstdint>
#include <vector>

#include "platform/render/D3dTypes.h"

class cImage {
 public:
  cImage() = default;
  // The bytes must hold TextureLayout(format, width, height).Size() bytes; false otherwise.
  bool Assign(uint32_t width, uint32_t height, D3DFORMAT format, std::vector<uint8_t> bytes);

  uint32_t Width() const { return mWidth; }
  uint32_t Height() const { return mHeight; }
  D3DFORMAT Format() const { return mFormat; }
  const std::vector<uint8_t>& Bytes() const { return mBytes; }
  bool IsEmpty() const { return mBytes.empty(); }

  // The image as 0xAARRGGBB words (alpha 255 where the format has none). False for formats
  // this layer does not read back (the 16- and 24-bit ones).
  bool Pixels(std::vector<uint32_t>& pixels) const;

 private:
  uint32_t mWidth = 0;
  uint32_t mHeight = 0;
  D3DFORMAT mFormat = D3DFMT_UNKNOWN;
  std::vector<uint8_t> mBytes;
};
