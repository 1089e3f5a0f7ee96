#pragma once
// Comparison of the design screen's picture with the same frame drawn at a larger size of the
// same proportions (a full screen's back buffer), over a rectangle of the design screen: cell by
// cell, each cell's mean colour in the design picture against the mean of the area it scales to.
// The means ride over what drawing at another size moves by a pixel (edges, letters, filtering);
// a part of the rectangle drawn by something else (a cut board, the hall behind it) does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "platform/render/cRenderImage.h"
#include "platform/window/WindowMessages.h"
#include "support/PixelExpect.h"

// The mean colour of the picture's pixels in [left, right) x [top, bottom), as 0xAARRGGBB.
inline uint32_t MeanColour(const cRenderImage& picture, int32_t left, int32_t top, int32_t right,
                           int32_t bottom) {
  std::array<uint64_t, 4> sums{};
  uint64_t count = 0;
  for (int32_t y = std::max(top, 0); y < std::min(bottom, int32_t(picture.Height())); ++y) {
    for (int32_t x = std::max(left, 0); x < std::min(right, int32_t(picture.Width())); ++x) {
      const uint32_t pixel = picture.Pixel(uint32_t(x), uint32_t(y));
      for (size_t channel = 0; channel < sums.size(); ++channel) {
        sums[channel] += pixel >> (8 * channel) & 0xFF;
      }
      ++count;
    }
  }
  uint32_t mean = 0;
  for (size_t channel = 0; channel < sums.size(); ++channel) {
    mean |= uint32_t(count > 0 ? sums[channel] / count : 0) << (8 * channel);
  }
  return mean;
}

// Every cell of the design-screen rectangle (pixels, y down) has the same mean colour in both
// pictures within the tolerance; reports the first cell that has not. The larger picture is the
// design picture scaled by the ratio of the widths.
inline void ExpectSameScaledPicture(const cRenderImage& design, const cRenderImage& large, const cRect& area,
                                    const std::string& what, int32_t cell = 16, int tolerance = 24) {
  ASSERT_GT(design.Width(), 0u);
  const double scale = double(large.Width()) / double(design.Width());
  ASSERT_NEAR(double(large.Height()) / double(design.Height()), scale, 0.01) << what << ": other proportions";
  auto scaled = [scale](int32_t value) { return int32_t(double(value) * scale + 0.5); };
  for (int32_t top = area.top; top + cell <= area.bottom; top += cell) {
    for (int32_t left = area.left; left + cell <= area.right; left += cell) {
      const uint32_t expected = MeanColour(design, left, top, left + cell, top + cell);
      const uint32_t found =
          MeanColour(large, scaled(left), scaled(top), scaled(left + cell), scaled(top + cell));
      if (MaxChannelDifference(expected, found) <= tolerance) continue;
      ADD_FAILURE() << what << ": the design screen's cell at (" << left << ", " << top << ") has the mean "
                    << std::hex << expected << ", the large picture's " << found << std::dec;
      return;
    }
  }
}
