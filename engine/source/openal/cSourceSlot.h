#pragma once
// One OpenAL source with the three buffers that stream a voice's PCM through it; the back end
// makes sixteen and lends each to one sounding voice at a time.

#include <AL/al.h>

#include <cstdint>
#include <vector>

#include "source/sound/cWaveFormat.h"

struct cSourceSlot {
  static constexpr int kBufferCount = 3;

  cSourceSlot();
  ~cSourceSlot();
  cSourceSlot(const cSourceSlot&) = delete;
  cSourceSlot& operator=(const cSourceSlot&) = delete;

  // Sets the slot up for a sound of this format: output format, rate, a source at the
  // listener, and one second of staging per buffer.
  void Prepare(const cWaveFormat& format);
  // The index of one of the slot's buffers, or -1.
  int BufferIndex(ALuint buffer) const;

  ALenum format = AL_FORMAT_MONO16;
  int frequency = 0;
  uint16_t blockAlign = 1;
  ALuint source = 0;
  ALuint buffers[kBufferCount] = {};
  std::vector<uint8_t> staging[kBufferCount];
};
