/*
 * Builds a whole WAVE file in memory. The samples are made first so that their byte count can go
 * into the RIFF size and the data chunk size of the 44-byte header that is written before them.
 */
#include "WaveTone.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr uint32_t kRate = 8000;
constexpr uint16_t kChannels = 1;
constexpr uint16_t kBits = 16;
constexpr size_t kEdgeSamples = 64;

void PutWord(std::string& bytes, uint32_t value, int size) {
  for (int i = 0; i < size; ++i) bytes.push_back(char(value >> (8 * i) & 0xFF));
}

}  // namespace

std::string ToneWaveFile(double seconds, double frequency) {
  // A negative length gives no samples. For example, 0.25 seconds at 8000 Hz rounds to 2000
  // samples.
  const auto count = size_t(std::lround(std::max(0.0, seconds) * kRate));
  std::string samples;
  for (size_t i = 0; i < count; ++i) {
    // The gain is the distance to the nearer end divided by 64, capped at 1. In a 2000-sample
    // tone, sample 10 and sample 1989 each get 10/64.
    const double edge = double(std::min({i, count - 1 - i, kEdgeSamples})) / kEdgeSamples;
    const double level = 0.5 * edge * std::sin(2 * 3.14159265358979323846 * frequency * double(i) / kRate);
    // Half amplitude times 32767 stays inside int16. The value is masked to 16 bits and written as
    // two little-endian bytes.
    PutWord(samples, uint32_t(int16_t(std::lround(level * 32767))) & 0xFFFFu, 2);
  }
  const uint16_t blockAlign = kChannels * kBits / 8;
  std::string file = "RIFF";
  PutWord(file, uint32_t(36 + samples.size()), 4);
  file += "WAVEfmt ";
  PutWord(file, 16, 4);
  PutWord(file, 1, 2);  // PCM
  PutWord(file, kChannels, 2);
  PutWord(file, kRate, 4);
  PutWord(file, kRate * blockAlign, 4);
  PutWord(file, blockAlign, 2);
  PutWord(file, kBits, 2);
  file += "data";
  PutWord(file, uint32_t(samples.size()), 4);
  return file + samples;
}
