#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace {

std::atomic<bool> sLost{false};

#if defined(SDL_VIDEO_DRIVER_X11)
std::atomic<Display*> sWatched{nullptr};
XIOErrorHandler sPreviousHandler = nullptr;

// Xlib calls this when a call finds the connection broken. Other connections (a test's own) keep
// the handler they had, which exits.
int OnConnectionBroken(Display* display) {
  if (display != sWatched.load()) return sPreviousHandler != nullptr ? sPreviousHandler(display) : 0;
  sLost.store(true);
  return 0;
}

// Xlib would exit here; returning leaves the connection marked broken, and every later call on it
// returns at once without reaching the socket.
void KeepRunning(Display*, void*) {}

void Watch(Display* display) {
  if (sWatched.load() == display) return;
  if (sPreviousHandler == nullptr) sPreviousHandler = XSetIOErrorHandler(OnConnectionBroken);
  XSetIOErrorExitHandler(display, KeepRunning, nullptr);
  sWatched.store(display);
  sLost.store(false);
}
#endif

}  // namespace

void WatchDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Watch(info.info.x11.display);
#else
  (void)window;
#endif
}

bool IsDisplayLost() { return sLost.load(); }
