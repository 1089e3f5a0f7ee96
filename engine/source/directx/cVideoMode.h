#pragma once
// A wanted display mode: where the window goes on the desktop, the back buffer's size, the bits
// per pixel of a full-screen mode, and whether it is a window.

#include <cstdint>

struct cVideoMode {
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 1024;
  int32_t height = 768;
  int32_t bitsPerPixel = 32;
  bool windowed = false;
};
