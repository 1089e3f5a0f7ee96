#include "platform/window/Display.h"

#include <SDL.h>

#include <optional>
#include <string>

#include "platform/window/DisplayConnection.h"
#include "platform/window/EndRequests.h"
#include "platform/window/LocalXServer.h"

namespace {

struct cDesktop {
  cPoint size;
  cRect workArea;
};

std::optional<cDesktop> sStandIn;
// How often, and how far apart, a start is tried while the local X server resets.
constexpr int kStartAttempts = 20;
constexpr Uint32 kStartRetryMilliseconds = 50;

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver.
bool IsAskedFor(const std::string& driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked == nullptr) return false;
  std::string list = std::string(",") + asked + ",";
  return list.find("," + driver + ",") != std::string::npos;
}

// With no display to open, SDL falls back to drivers that show nothing (offscreen, dummy): the
// game would run on unseen. Those run only when asked for.
bool HasDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const std::string name = driver != nullptr ? driver : "";
  if ((name != "offscreen" && name != "dummy") || IsAskedFor(name)) return true;
  const char* display = SDL_getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    SDL_SetError("No display to show the game on: DISPLAY is not set");
  } else {
    SDL_SetError("No display to show the game on: no X server answers at DISPLAY \"%s\"", display);
  }
  return false;
}

// A local server whose last client has just gone (the start's monitor count closes its connection
// right before the window's opens) resets, and for a moment takes connections only to close them:
// SDL would then fall back to a driver that shows nothing. While its socket takes connections, the
// start is tried again.
bool MayTryAgain(int attempt) {
  if (attempt >= kStartAttempts) return false;
  const std::string socket = LocalXServerSocket(SDL_getenv("DISPLAY"));
  if (socket.empty() || !TakesConnections(socket.c_str())) return false;
  SDL_Delay(kStartRetryMilliseconds);
  return true;
}

}  // namespace

int StartVideo() {
  // Closing the window must go through the application's close handling; SDL would otherwise
  // queue a quit of its own when its last window closes.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  TakeEndRequests();
  for (int attempt = 1;; ++attempt) {
    WatchDisplayStart();
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (result == 0 && HasDisplay()) break;
    const std::string reason = SDL_GetError();
    if (result == 0) {
      StopVideo();
    } else {
      StopWatchingDisplay();
    }
    if (MayTryAgain(attempt)) continue;
    SDL_SetError("%s", reason.c_str());
    return result != 0 ? result : -1;
  }
  return 0;
}

// A lost display's video system is left as it is: stopping it would close the dead connection.
void StopVideo() {
  if (IsDisplayLost()) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) StopWatchingDisplay();
}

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
