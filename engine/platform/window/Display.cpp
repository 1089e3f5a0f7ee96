#include "platform/window/Display.h"

#include <SDL.h>
#include <signal.h>

#include <optional>

#include "platform/window/DisplayConnection.h"

namespace {

struct cDesktop {
  cPoint size;
  cRect workArea;
};

std::optional<cDesktop> sStandIn;

void HangUpAsTerminate(int) { raise(SIGTERM); }

// The terminal that started the game going away ends it as a termination request does: SDL turns
// SIGTERM into its quit event, which closes the window, and the progress is kept. A hang-up the
// starter chose to ignore (nohup) stays ignored.
void TakeHangUpAsTerminate() {
  struct sigaction current {};
  if (sigaction(SIGHUP, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  struct sigaction action {};
  action.sa_handler = HangUpAsTerminate;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGHUP, &action, nullptr);
}

}  // namespace

int StartVideo() {
  // Closing the window must go through the application's close handling; SDL would otherwise
  // queue a quit of its own when its last window closes.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
  if (result == 0) TakeHangUpAsTerminate();
  return result;
}

// A lost display's video system is left as it is: stopping it would close the dead connection.
void StopVideo() {
  if (!IsDisplayLost()) SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
