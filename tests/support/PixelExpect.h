#pragma once
// Comparison of 0xAARRGGBB pictures channel by channel, for codings that may shift each
// channel a little (JPEG, DXT, reduced bit depths).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

inline int MaxChannelDifference(uint32_t a, uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    largest = std::max(largest, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  }
  return largest;
}

// Every pixel of the width x height picture within the tolerance; reports the first that is not.
inline void ExpectPicturesNear(const std::vector<uint32_t>& actual, const std::vector<uint32_t>& expected,
                               uint32_t width, int tolerance) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i) {
    if (MaxChannelDifference(actual[i], expected[i]) > tolerance) {
      ADD_FAILURE() << "pixel (" << i % width << ", " << i / width << ") is " << std::hex << actual[i]
                    << ", expected " << expected[i] << " within " << std::dec << tolerance;
      return;
    }
  }
}
