#pragma once
// The display adapter the device shows its picture on: the display modes it lists per pixel
// format and the monitor it drives, read from SDL's video part (started by the application).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/D3dTypes.h"

struct SDL_Window;

struct D3DDISPLAYMODE {
  uint32_t Width = 0;
  uint32_t Height = 0;
  uint32_t RefreshRate = 0;
  D3DFORMAT Format = D3DFMT_UNKNOWN;
};

// The primary display's modes in one of the formats X1R5G5B5, R5G6B5, R8G8B8 or X8R8G8B8 (by the
// bits per pixel of SDL's format), in SDL's order. Empty when the video part is not started.
std::vector<D3DDISPLAYMODE> EnumAdapterModes(D3DFORMAT format);

// For tests, which run without a display: while a stand-in is set, the display lists one mode of
// that size in X8R8G8B8, as an X screen lists its own size, so a full screen covers it. Main
// thread only.
void SetDisplayModeStandIn(uint32_t width, uint32_t height);
void ClearDisplayModeStandIn();

struct cMonitorInfo {
  std::string name;  // empty when unknown
  int widthCm = 0;   // 0 when unknown
  int heightCm = 0;
};

// The monitor showing the window (the primary one without a window): its name and, where the
// display reports its density, its physical size in centimetres.
cMonitorInfo ReadMonitorInfo(SDL_Window* window);
