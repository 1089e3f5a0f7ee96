#include "platform/window/Display.h"

#include <SDL.h>

#include <optional>

namespace {

struct cDesktop {
  cPoint size;
  cRect workArea;
};

std::optional<cDesktop> sStandIn;

}  // namespace

int StartVideo() {
  // Closing the window must go through the application's close handling; SDL would otherwise
  // queue a quit of its own when its last window closes.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  return SDL_InitSubSystem(SDL_INIT_VIDEO);
}

void StopVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

std::string VideoError() { return SDL_GetError(); }

int CountMonitors() {
  if (StartVideo() != 0) return 0;
  const int count = SDL_GetNumVideoDisplays();
  StopVideo();
  return count < 0 ? 0 : count;
}

void EnableDesktopComposition(bool) {}

cPoint DesktopSize() {
  if (sStandIn) return sStandIn->size;
  SDL_DisplayMode mode;
  if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return {};
  return {mode.w, mode.h};
}

cRect WorkArea() {
  if (sStandIn) return sStandIn->workArea;
  SDL_Rect area;
  if (SDL_GetDisplayUsableBounds(0, &area) != 0) {
    const cPoint size = DesktopSize();
    return {0, 0, size.x, size.y};
  }
  return {area.x, area.y, area.x + area.w, area.y + area.h};
}

void SetDesktopStandIn(cPoint size, cRect workArea) { sStandIn = cDesktop{size, workArea}; }

void ClearDesktopStandIn() { sStandIn.reset(); }
