#pragma once
// Video modes as tests ask for them.

#include <cstdint>

#include "source/directx/VideoModes.h"

// A window of the given client size with its corner at the given point.
inline cVideoMode WindowedMode(int32_t width, int32_t height, int32_t x = 0, int32_t y = 0) {
  cVideoMode mode;
  mode.x = x, mode.y = y, mode.width = width, mode.height = height, mode.windowed = true;
  return mode;
}
