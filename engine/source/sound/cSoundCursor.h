#pragma once
// One voice's read position in a decoder shared by every voice of a sound.

#include <cstdint>

struct cSoundCursor {
  bool finished = false;
  bool loop = false;
  // A byte offset in the file for WAVE, a sample frame for Ogg Vorbis.
  uint64_t position = 0;
};
