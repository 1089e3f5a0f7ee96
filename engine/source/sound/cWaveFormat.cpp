#include "source/sound/cWaveFormat.h"

namespace {
constexpr uint32_t kHighestRate = 192000;
}

bool cWaveFormat::IsPlayablePcm() const {
  if (formatTag != kPcm) return false;
  if (channels < 1 || channels > 2) return false;
  if (bitsPerSample != 8 && bitsPerSample != 16) return false;
  if (samplesPerSecond < 1 || samplesPerSecond > kHighestRate) return false;
  if (blockAlign != channels * bitsPerSample / 8) return false;
  return averageBytesPerSecond == uint32_t{blockAlign} * samplesPerSecond;
}
