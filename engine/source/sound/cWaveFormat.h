#pragma once
// The PCM format of a sound as a WAVE file states it: what a voice needs to pick an output
// format and size its one-second buffers.

#include <cstdint>
#include <string>

struct cWaveFormat {
  static constexpr uint16_t kPcm = 1;
  // The fields up to bits per sample, as a WAVE "fmt " chunk stores them.
  static constexpr uint32_t kStoredSize = 16;

  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSecond = 0;
  uint32_t averageBytesPerSecond = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t extraSize = 0;

  // PCM that the output can play as it is: 1 or 2 channels of 8 or 16 bits, a rate up to
  // 192 kHz, and block size and byte rate that agree with them. Anything else would play as
  // noise, divide by zero in the duration or size the buffers from a damaged field.
  bool IsPlayablePcm() const { return UnplayableReason().empty(); }
  // Why the format cannot be played, for the log; empty when it can.
  std::string UnplayableReason() const;
};
