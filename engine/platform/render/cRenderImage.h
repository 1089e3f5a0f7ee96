#pragma once
// Pixels read back from a surface, top row first, as 0xAARRGGBB words, with the probes tests
// and tools use on them and a PNG writer for looking at a result.

#include <cstdint>
#include <string>
#include <vector>

class cRenderImage {
 public:
  cRenderImage() = default;
  cRenderImage(uint32_t width, uint32_t height) : mWidth(width), mHeight(height), mPixels(size_t(width) * height) {}

  uint32_t Width() const { return mWidth; }
  uint32_t Height() const { return mHeight; }
  std::vector<uint32_t>& Pixels() { return mPixels; }
  const std::vector<uint32_t>& Pixels() const { return mPixels; }

  // 0 outside the image.
  uint32_t Pixel(uint32_t x, uint32_t y) const { return x < mWidth && y < mHeight ? mPixels[size_t(y) * mWidth + x] : 0; }

  // True when every channel of the pixel lies within tolerance of the expected colour.
  bool PixelNear(uint32_t x, uint32_t y, uint32_t expected, int tolerance) const;

  // Writes an 8-bit RGBA PNG, creating missing folders. False (with a log line) on failure.
  bool WritePng(const std::string& path) const;

 private:
  uint32_t mWidth = 0, mHeight = 0;
  std::vector<uint32_t> mPixels;
};
