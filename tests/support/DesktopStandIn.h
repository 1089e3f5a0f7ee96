#pragma once
// A desktop of the given size for the lifetime of the object, with a work area of the same size
// less a task bar of taskBarHeight at the bottom. The graphics device reads the desktop's size
// when it is made, so the stand-in comes first (a fixture declares it before its cHeadlessGame).
// With eModes::kItsOwnSize the display also lists the desktop's size as its one mode, as an X
// screen does: a full-screen mode then covers the desktop (the game's 1024 x 768 becomes the
// desktop's size and the back buffer the largest picture of the design's proportions in it), also
// for the harness's game without a window.

#include <cstdint>

#include "platform/render/DisplayAdapter.h"
#include "platform/window/Display.h"

class cDesktopStandIn {
 public:
  enum class eModes { kUnlisted, kItsOwnSize };

  cDesktopStandIn(int32_t width, int32_t height, int32_t taskBarHeight = 40,
                  eModes modes = eModes::kUnlisted) {
    SetDesktopStandIn({width, height}, {0, 0, width, height - taskBarHeight});
    if (modes == eModes::kItsOwnSize) SetDisplayModeStandIn(uint32_t(width), uint32_t(height));
  }
  ~cDesktopStandIn() {
    ClearDisplayModeStandIn();
    ClearDesktopStandIn();
  }
  cDesktopStandIn(const cDesktopStandIn&) = delete;
  cDesktopStandIn& operator=(const cDesktopStandIn&) = delete;
};
