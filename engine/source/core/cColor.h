#pragma once
// A colour as four floats red, green, blue, alpha in 0..1; packs to and from ARGB words by the
// engine's one colour-packing rule (platform/render/ColorPacking.h).

#include <cstdint>

struct cColor {
  float r = 0, g = 0, b = 0, a = 0;

  void SetArgb(uint32_t packed);
  uint32_t GetArgb() const;
};
