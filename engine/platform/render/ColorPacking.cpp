/*
 * Implements the header's packing rule: PackColor puts its four arguments in bytes from the top
 * down, and UnpackArgb reads the same byte positions back. The D3DCOLORVALUE wrappers pass a
 * first, so the word is ARGB.
 */
#include "platform/render/ColorPacking.h"

#include <algorithm>

namespace {

uint32_t PackChannel(float value) {
  // value > 0.0f is false for NaN and for negatives, so both give 0. 1.5 is held to 1, giving 255;
  // 0.25 gives 63.75, truncated to 63.
  const float held = value > 0.0f ? std::min(value, 1.0f) : 0.0f;
  return static_cast<uint32_t>(held * 255.0f);
}

float UnpackChannel(uint32_t packed, int shift) {
  return static_cast<float>((packed >> shift) & 0xFF) / 255.0f;
}

}  // namespace

uint32_t PackColor(float x, float y, float z, float w) {
  return PackChannel(x) << 24 | PackChannel(y) << 16 | PackChannel(z) << 8 | PackChannel(w);
}

void UnpackArgb(uint32_t packed, float& a, float& r, float& g, float& b) {
  a = UnpackChannel(packed, 24);
  r = UnpackChannel(packed, 16);
  g = UnpackChannel(packed, 8);
  b = UnpackChannel(packed, 0);
}

D3DCOLOR PackColorValue(const D3DCOLORVALUE& colour) {
  // D3DCOLORVALUE stores r, g, b, a, but PackColor wants alpha first, hence the reordering.
  return PackColor(colour.a, colour.r, colour.g, colour.b);
}

D3DCOLORVALUE UnpackColorValue(D3DCOLOR colour) {
  D3DCOLORVALUE value;
  UnpackArgb(colour, value.a, value.r, value.g, value.b);
  return value;
}
