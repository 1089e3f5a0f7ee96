#pragma once
// What the layer's decoders share: the facts of an image file's header, and the rows they decode
// into, memory the caller owns (a texture level when the formats agree, so no copy is made).

#include <cstddef>
#include <cstdint>

struct cImageHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  bool hasAlpha = false;
};

// Rows of pitch bytes, the top row first. Decoders of PNG, BMP, TGA and JPEG write each pixel as a
// 0xAARRGGBB word (bytes blue, green, red, alpha; alpha 255 in opaque images) and touch nothing
// right of the image's width; DDS levels keep their own layout, a row per row of blocks.
struct cImageRows {
  uint8_t* bits = nullptr;
  size_t pitch = 0;

  uint8_t* Row(uint32_t y) const { return bits + size_t(y) * pitch; }
};
