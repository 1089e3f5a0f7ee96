#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <thread>

#include "platform/system/PlatformLog.h"
#include "platform/system/ProcessEnd.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace {

constexpr const char* kSourceFile = "platform\\window\\DisplayConnection";

std::atomic<bool> sLost{false};
std::atomic<bool> sEnding{false};
std::atomic<tDisplayLossEnd> sEnd{nullptr};
std::atomic<std::thread::id> sMainThread{};

[[noreturn]] void EndWithNothingToKeep() {
  PlatformLog(kPlatformWarning, kSourceFile, 0, "%s", kDisplayLossLine);
  EndProcessNow(0);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// While the video system runs, every X connection of the process is the game's: SDL holds more
// than the window's own. Before and after, they are a test's own.
std::atomic<bool> sWatching{false};
XIOErrorHandler sPreviousHandler = nullptr;

// Xlib calls this when a call finds the connection broken. On the main thread the program ends
// here; another thread (none makes X calls today) returns into Xlib, whose exit handler below
// keeps it running on the window's connection, and the main thread ends at its next look at the
// connection.
int OnConnectionBroken(Display* display) {
  if (!sWatching.load()) return sPreviousHandler != nullptr ? sPreviousHandler(display) : 0;
  sLost.store(true);
  if (std::this_thread::get_id() == sMainThread.load()) EndForLostDisplay();
  return 0;
}

void KeepRunning(Display*, void*) {}

void InstallHandler() {
  if (sPreviousHandler == nullptr) sPreviousHandler = XSetIOErrorHandler(OnConnectionBroken);
}
#endif

}  // namespace

void SetDisplayLossEnd(tDisplayLossEnd end) { sEnd.store(end); }

void WatchDisplayStart() {
  sMainThread.store(std::this_thread::get_id());
#if defined(SDL_VIDEO_DRIVER_X11)
  InstallHandler();
  sWatching.store(true);
#endif
}

void StopWatchingDisplay() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!sLost.load()) sWatching.store(false);
#endif
}

void WatchDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorExitHandler(info.info.x11.display, KeepRunning, nullptr);
#else
  (void)window;
#endif
}

bool IsDisplayLost() { return sLost.load(); }

// A second loss met while the end runs (an X call of its own) ends at once.
void EndForLostDisplay() {
  sLost.store(true);
  if (sEnding.exchange(true)) EndProcessNow(0);
  if (tDisplayLossEnd end = sEnd.load()) end();
  EndWithNothingToKeep();
}
