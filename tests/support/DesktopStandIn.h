#pragma once
// A desktop of the given size for the lifetime of the object, with a work area of the same size
// less a task bar of taskBarHeight at the bottom. The graphics device reads the desktop's size
// when it is made, so the stand-in comes first (a fixture declares it before its cHeadlessGame).

#include <cstdint>

#include "platform/window/Display.h"

class cDesktopStandIn {
 public:
  cDesktopStandIn(int32_t width, int32_t height, int32_t taskBarHeight = 40) {
    SetDesktopStandIn({width, height}, {0, 0, width, height - taskBarHeight});
  }
  ~cDesktopStandIn() { ClearDesktopStandIn(); }
  cDesktopStandIn(const cDesktopStandIn&) = delete;
  cDesktopStandIn& operator=(const cDesktopStandIn&) = delete;
};
