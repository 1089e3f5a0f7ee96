#include "platform/window/DisplayConnection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <atomic>
#include <string>
#include <thread>

#include "platform/system/PlatformLog.h"
#include "platform/system/ProcessEnd.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <X11/Xmd.h>
// The GLX protocol's error numbers; it needs the X protocol's sized types first.
#include <GL/glxproto.h>
#endif

namespace {

constexpr const char* kSourceFile = "platform\\window\\DisplayConnection";
// No end met yet; else the eDisplayEnd of the first one met, which the program ends for.
constexpr int kNoEnd = -1;

std::atomic<int> sMet{kNoEnd};
std::atomic<bool> sEnding{false};
std::atomic<tDisplayEnd> sEnd{nullptr};
std::atomic<std::thread::id> sMainThread{};

// The exit code of an end that nothing above decides.
int ExitCodeOf(eDisplayEnd why) { return IsDisplayFault(why) ? 1 : 0; }

[[noreturn]] void EndWithNothingToKeep(eDisplayEnd why) {
  PlatformLog(IsDisplayFault(why) ? kPlatformError : kPlatformWarning, kSourceFile, 0, "%s: the game ends",
              DisplayEndReason(why));
  EndProcessNow(ExitCodeOf(why));
}

void Meet(eDisplayEnd why) {
  int none = kNoEnd;
  sMet.compare_exchange_strong(none, static_cast<int>(why));
}

// On the main thread the program ends here. Another thread (none makes X calls today) returns,
// and the main thread ends at its next look at the connection.
void MeetOnThisThread(eDisplayEnd why) {
  Meet(why);
  if (std::this_thread::get_id() == sMainThread.load()) EndForDisplay(why);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// While the video system runs, every X connection of the process is the game's: SDL holds more
// than the window's own. Before and after, they are a test's own.
std::atomic<bool> sWatching{false};
XIOErrorHandler sPreviousHandler = nullptr;
XErrorHandler sPreviousErrorHandler = nullptr;
// The game's window and its connection; 0 while there is none to watch.
std::atomic<Window> sWindow{0};
std::atomic<Display*> sWindowDisplay{nullptr};

// Xlib calls this when a call finds the connection broken.
int OnConnectionBroken(Display* display) {
  if (!sWatching.load()) return sPreviousHandler != nullptr ? sPreviousHandler(display) : 0;
  MeetOnThisThread(eDisplayEnd::kLost);
  return 0;
}

void KeepRunning(Display*, void*) {}

// The first error code of the GLX extension on the window's connection; -1 without GLX.
std::atomic<int> sGlxFirstError{-1};

// The GL driver's requests on the window (its buffer swap at a frame's presentation) are refused
// in GLX's own terms once the window is gone.
bool IsGlxNotADrawable(int code) {
  const int first = sGlxFirstError.load();
  return first >= 0 && (code == first + GLXBadDrawable || code == first + GLXBadWindow);
}

// A refusal of a request on the window's id as no window (or no drawable) at all: the window is
// gone. Nothing else the game asks of its own window is refused that way.
bool SaysTheWindowIsGone(const XErrorEvent& error) {
  const Window window = sWindow.load();
  const bool notAWindow =
      error.error_code == BadWindow || error.error_code == BadDrawable || IsGlxNotADrawable(error.error_code);
  return notAWindow && window != 0 && error.resourceid == window && error.display == sWindowDisplay.load();
}

// Named as Xlib's own report names them; an extension's request only by its numbers. Only what
// Xlib's own handler calls is called here: no request may go to the server from inside its handler.
void LogRefusal(Display* display, const XErrorEvent& error) {
  char what[256] = "";
  XGetErrorText(display, error.error_code, what, sizeof(what));
  char request[128] = "";
  constexpr int kFirstExtensionRequest = 128;
  if (error.request_code < kFirstExtensionRequest) {
    XGetErrorDatabaseText(display, "XRequest", std::to_string(error.request_code).c_str(), "", request,
                          sizeof(request));
  }
  PlatformLog(kPlatformError, kSourceFile, 0, "The X server refused the request %d.%d%s%s%s on 0x%lx: %s",
              error.request_code, error.minor_code, *request != '\0' ? " (" : "", request,
              *request != '\0' ? ")" : "", error.resourceid, what);
}

int OnRequestRefused(Display* display, XErrorEvent* error) {
  if (!sWatching.load()) return sPreviousErrorHandler != nullptr ? sPreviousErrorHandler(display, error) : 0;
  // The end under way is the one the program ends with.
  if (sEnding.load()) return 0;
  LogRefusal(display, *error);
  MeetOnThisThread(SaysTheWindowIsGone(*error) ? eDisplayEnd::kWindowGone : eDisplayEnd::kRefusedRequest);
  return 0;
}

// The window's destruction, for a window that no request names any more (one unmapped, with the
// game waiting for its events).
int SeeWindowDestroyed(void*, SDL_Event* event) {
  if (event->type != SDL_SYSWMEVENT || event->syswm.msg == nullptr || event->syswm.msg->subsystem != SDL_SYSWM_X11) {
    return 1;
  }
  const XEvent& x11 = event->syswm.msg->msg.x11.event;
  const Window window = sWindow.load();
  if (x11.type == DestroyNotify && window != 0 && x11.xdestroywindow.window == window) {
    MeetOnThisThread(eDisplayEnd::kWindowGone);
  }
  return 1;
}

// Installed before SDL's video start, whose own error handler passes what it does not expect on to
// the one it found.
void InstallHandlers() {
  if (sPreviousHandler == nullptr) sPreviousHandler = XSetIOErrorHandler(OnConnectionBroken);
  if (sPreviousErrorHandler == nullptr) sPreviousErrorHandler = XSetErrorHandler(OnRequestRefused);
}
#endif

}  // namespace

const char* DisplayEndReason(eDisplayEnd why) {
  switch (why) {
    case eDisplayEnd::kLost: return "The display went away";
    case eDisplayEnd::kWindowGone: return "Another program destroyed the game's window";
    case eDisplayEnd::kRefusedRequest: return "The X server refused a request of the game's";
  }
  return "";
}

bool IsDisplayFault(eDisplayEnd why) { return why == eDisplayEnd::kRefusedRequest; }

void SetDisplayEnd(tDisplayEnd end) { sEnd.store(end); }

void WatchDisplayStart() {
  sMainThread.store(std::this_thread::get_id());
#if defined(SDL_VIDEO_DRIVER_X11)
  InstallHandlers();
  sWatching.store(true);
#endif
}

void StopWatchingDisplay() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (!IsDisplayLost()) sWatching.store(false);
#endif
}

// SDL forgets its event watches when its video stops: the watch comes with each window.
void WatchDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  XSetIOErrorExitHandler(info.info.x11.display, KeepRunning, nullptr);
  sWindowDisplay.store(info.info.x11.display);
  int glxOpcode = 0, glxFirstEvent = 0, glxFirstError = 0;
  const bool glx = XQueryExtension(info.info.x11.display, GLX_EXTENSION_NAME, &glxOpcode, &glxFirstEvent, &glxFirstError);
  sGlxFirstError.store(glx ? glxFirstError : -1);
  sWindow.store(info.info.x11.window);
  SDL_DelEventWatch(SeeWindowDestroyed, nullptr);
  SDL_AddEventWatch(SeeWindowDestroyed, nullptr);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#else
  (void)window;
#endif
}

void StopWatchingWindow() {
#if defined(SDL_VIDEO_DRIVER_X11)
  if (sWindow.exchange(0) == 0) return;
  SDL_EventState(SDL_SYSWMEVENT, SDL_DISABLE);
  SDL_DelEventWatch(SeeWindowDestroyed, nullptr);
#endif
}

bool IsDisplayLost() { return sMet.load() != kNoEnd; }

// A second end met while the end runs (an X call of its own) ends at once.
void EndForDisplay(eDisplayEnd why) {
  Meet(why);
  why = static_cast<eDisplayEnd>(sMet.load());
  if (sEnding.exchange(true)) EndProcessNow(ExitCodeOf(why));
  if (tDisplayEnd end = sEnd.load()) end(why);
  EndWithNothingToKeep(why);
}

void EndForLostDisplay() { EndForDisplay(eDisplayEnd::kLost); }
