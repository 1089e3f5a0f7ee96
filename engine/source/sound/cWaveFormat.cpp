/*
 * Checks a stated WAVE format rule by rule and returns the first broken rule as a log sentence; an
 * empty result means the format plays.
 */
#include "source/sound/cWaveFormat.h"

#include <cstdio>

namespace {

constexpr uint32_t kHighestRate = 192000;

template <class... Values>
std::string Describe(const char* format, Values... values) {
  char text[160];
  // Longer text is cut to 159 characters.
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

}  // namespace

std::string cWaveFormat::UnplayableReason() const {
  if (formatTag != kPcm) return Describe("format tag %u is not PCM", unsigned{formatTag});
  if (channels < 1 || channels > 2) return Describe("%u channels (1 or 2 play)", unsigned{channels});
  if (bitsPerSample != 8 && bitsPerSample != 16) {
    return Describe("%u bits per sample (8 or 16 play)", unsigned{bitsPerSample});
  }
  if (samplesPerSecond < 1 || samplesPerSecond > kHighestRate) {
    return Describe("%u samples per second (1 to %u play)", samplesPerSecond, kHighestRate);
  }
  // For 2 channels of 16 bits the block must be 2 * 16 / 8 = 4 bytes.
  if (blockAlign != channels * bitsPerSample / 8) {
    return Describe("a block of %u bytes for %u channels of %u bits", unsigned{blockAlign}, unsigned{channels},
                    unsigned{bitsPerSample});
  }
  // At 44100 Hz a 4-byte block needs 176400 bytes per second; with blockAlign at most 4 here, the
  // product cannot overflow.
  if (averageBytesPerSecond != uint32_t{blockAlign} * samplesPerSecond) {
    return Describe("%u bytes per second for blocks of %u bytes at %u Hz", averageBytesPerSecond,
                    unsigned{blockAlign}, samplesPerSecond);
  }
  return {};
}
