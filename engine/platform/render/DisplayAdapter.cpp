/*
 * Lists the display modes for a Direct3D pixel format and reads the name and physical size of a
 * monitor, all from SDL. EnumAdapterModes maps each SDL mode's format through FormatOf and keeps
 * the modes that match the request. While a mode set by SetDisplayModeStandIn is held, that one
 * mode replaces SDL's list entirely. ReadMonitorInfo turns the desktop size in pixels into
 * centimetres through the display's DPI.
 */
#include "platform/render/DisplayAdapter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr float kCentimetresPerInch = 2.54f;

std::optional<D3DDISPLAYMODE> sModeStandIn;

// Any 4-byte format maps to X8R8G8B8 whatever its channel order or alpha. Other formats are chosen
// by bits per pixel, and depths not listed give D3DFMT_UNKNOWN.
D3DFORMAT FormatOf(uint32_t sdlFormat) {
  if (SDL_BYTESPERPIXEL(sdlFormat) == 4) return D3DFMT_X8R8G8B8;
  switch (SDL_BITSPERPIXEL(sdlFormat)) {
    case 15: return D3DFMT_X1R5G5B5;
    case 16: return D3DFMT_R5G6B5;
    case 24: return D3DFMT_R8G8B8;
    default: return D3DFMT_UNKNOWN;
  }
}

// Pixels divided by dots per inch give inches, which are then scaled and rounded. For example,
// 1920 px at 96 dpi is 20 in, which is 50.8 cm and rounds to 51. A zero or negative density gives
// 0, meaning unknown.
int Centimetres(int pixels, float dotsPerInch) {
  return dotsPerInch > 0 ? int(std::lround(float(pixels) / dotsPerInch * kCentimetresPerInch)) : 0;
}

}  // namespace

std::vector<D3DDISPLAYMODE> EnumAdapterModes(D3DFORMAT format) {
  std::vector<D3DDISPLAYMODE> modes;
  // While a test mode is held, SDL is not asked even if video is started. The mode is returned
  // only when its format is the one requested.
  if (sModeStandIn) {
    if (sModeStandIn->Format == format) modes.push_back(*sModeStandIn);
    return modes;
  }
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return modes;
  const int count = SDL_GetNumDisplayModes(0);
  for (int index = 0; index < count; ++index) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(0, index, &mode) != 0 || FormatOf(mode.format) != format) continue;
    // A negative refresh rate is stored as 0 so that it fits the unsigned field.
    modes.push_back({uint32_t(mode.w), uint32_t(mode.h), uint32_t(std::max(mode.refresh_rate, 0)), format});
  }
  return modes;
}

void SetDisplayModeStandIn(uint32_t width, uint32_t height) {
  sModeStandIn = D3DDISPLAYMODE{width, height, 0, D3DFMT_X8R8G8B8};
}

void ClearDisplayModeStandIn() { sModeStandIn.reset(); }

cMonitorInfo ReadMonitorInfo(SDL_Window* window) {
  cMonitorInfo info;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return info;
  // A failed window lookup returns a negative index, which falls back to display 0.
  const int display = window != nullptr ? std::max(SDL_GetWindowDisplayIndex(window), 0) : 0;
  const char* name = SDL_GetDisplayName(display);
  if (name != nullptr) info.name = name;
  SDL_DisplayMode mode;
  float horizontal = 0, vertical = 0;
  // Both calls must succeed, or the size stays 0. The horizontal density scales the width and the
  // vertical density scales the height.
  if (SDL_GetDesktopDisplayMode(display, &mode) == 0 && SDL_GetDisplayDPI(display, nullptr, &horizontal, &vertical) == 0) {
    info.widthCm = Centimetres(mode.w, horizontal);
    info.heightCm = Centimetres(mode.h, vertical);
  }
  return info;
}
