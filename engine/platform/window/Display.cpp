#include "platform/window/Display.h"

#include <SDL.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/window/DisplayConnection.h"
#include "platform/window/EndRequests.h"
#include "platform/window/LocalXServer.h"

namespace {

struct cDesktop {
  cPoint size;
  cRect workArea;
};

std::optional<cDesktop> sStandIn;
// A local X server in its reset is tried again this far apart, this many times a launch: its two
// starts (the monitor count and the window's) share the tries, and a start that goes through
// gives them back.
constexpr Uint32 kStartRetryMilliseconds = 50;
constexpr int kStartRetries = 20;
int sRetriesLeft = kStartRetries;
// How long the local server gets to answer a connection's setup. Xlib itself waits for ever; a
// loaded server takes seconds over a refusal, and a refusal told as silence would be tried again.
constexpr int kAnswerMilliseconds = 15000;

// Whether SDL_VIDEODRIVER (a comma-separated list) names the driver, compared as SDL compares
// the names: whole, in any case.
bool IsAskedFor(const char* driver) {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (asked == nullptr) return false;
  for (std::string_view rest = asked;;) {
    const size_t comma = rest.find(',');
    if (SDL_strcasecmp(std::string(rest.substr(0, comma)).c_str(), driver) == 0) return true;
    if (comma == std::string_view::npos) return false;
    rest.remove_prefix(comma + 1);
  }
}

bool IsAnyDriverAsked() {
  const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  return asked != nullptr && *asked != '\0';
}

// With no display to open, SDL falls back to drivers that show nothing (offscreen, dummy): the
// game would run on unseen. Those run only when asked for.
bool RunsUnseen() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const bool unseen = SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0;
  return unseen && !IsAskedFor(driver);
}

// Why the X display could not be opened, as SDL's error; false when its local server is in its
// reset and a start may go through once it is done. A local server whose last client has just
// gone (the start's monitor count closes its connection right before the window's opens) resets,
// and for a moment takes connections only to close them unanswered. A server that answers with a
// refusal (a user without its cookie) will not change its mind, nor will one that leaves the
// connection unanswered for longer than any reset takes.
bool ExplainMissingDisplay() {
  const char* display = SDL_getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    SDL_SetError("No display to show the game on: DISPLAY is not set");
    return true;
  }
  const cXServerAnswer answer = AskLocalXServer(display, kAnswerMilliseconds);
  switch (answer.kind) {
    case cXServerAnswer::eKind::kNoServer:
      SDL_SetError("No display to show the game on: no X server answers at DISPLAY \"%s\"", display);
      return true;
    case cXServerAnswer::eKind::kRefused:
      SDL_SetError(
          "No display to show the game on: the X server at DISPLAY \"%s\" refused the game's "
          "connection%s%s",
          display, answer.reason.empty() ? "" : ": ", answer.reason.c_str());
      return true;
    case cXServerAnswer::eKind::kSilent:
      SDL_SetError(
          "No display to show the game on: the X server at DISPLAY \"%s\" did not answer the game's "
          "connection",
          display);
      return true;
    default:
      SDL_SetError(
          "No display to show the game on: the X server at DISPLAY \"%s\" did not take the game's "
          "connection",
          display);
      return false;
  }
}

bool MayTryAgain() {
  if (sRetriesLeft <= 0) return false;
  --sRetriesLeft;
  SDL_Delay(kStartRetryMilliseconds);
  return true;
}

}  // namespace

int StartVideo() {
  // Closing the window must go through the application's close handling; SDL would otherwise
  // queue a quit of its own when its last window closes.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  TakeEndRequests();
  for (;;) {
    WatchDisplayStart();
    const int result = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (result == 0 && !RunsUnseen()) {
      sRetriesLeft = kStartRetries;
      return 0;
    }
    if (result == 0) {
      StopVideo();
    } else {
      StopWatchingDisplay();
    }
    // A driver other than X's that was asked for keeps SDL's own reason.
    if (IsAnyDriverAsked() && !IsAskedFor("x11")) return result != 0 ? result : -1;
    if (ExplainMissingDisplay() || !MayTryAgain()) return result != 0 ? result : -1;
  }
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
