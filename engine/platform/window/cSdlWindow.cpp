#include "platform/window/cSdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

#include "platform/window/DisplayConnection.h"
#include "platform/window/PictureFit.h"
#include "platform/window/cDisplayFaultGuard.h"
#include "platform/window/X11WindowManager.h"

namespace {
// The window starts at the virtual screen's size until the graphics device sets the mode.
constexpr int kInitialWidth = 1024;
constexpr int kInitialHeight = 768;
// The name under which the SDL window carries its cSdlWindow.
constexpr const char* kWindowData = "cSdlWindow";
}  // namespace

bool cSdlWindow::Create(const std::string& title) {
  Destroy();
  const cDisplayFaultGuard guard;
  mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kInitialWidth,
                             kInitialHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (mWindow == nullptr) return false;
  SDL_SetWindowData(mWindow, kWindowData, this);
  WatchDisplayConnection(mWindow);
  mPictureSize = DrawableSize();
  SDL_DisableScreenSaver();
  return true;
}

// A window on a lost display is only forgotten: destroying it would wait on the dead connection.
// Destroyed by the game, it is no longer watched for another program destroying it.
void cSdlWindow::Destroy() {
  if (mWindow == nullptr) return;
  SDL_SetWindowData(mWindow, kWindowData, nullptr);
  StopWatchingWindow();
  if (!IsDisplayLost()) SDL_DestroyWindow(mWindow);
  mWindow = nullptr;
  mPictureSize = {};
}

bool cSdlWindow::IsReachable() const { return mWindow != nullptr && !IsDisplayLost(); }

void cSdlWindow::Show() {
  if (IsReachable()) SDL_ShowWindow(mWindow);
}

void cSdlWindow::Hide() {
  if (IsReachable()) SDL_HideWindow(mWindow);
}

void cSdlWindow::SetTitle(const std::string& title) {
  if (IsReachable()) SDL_SetWindowTitle(mWindow, title.c_str());
}

cPoint cSdlWindow::SetFullScreen() {
  if (!IsReachable()) return {};
  const cPoint pointer = ScreenPointer();
  SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_SetWindowAlwaysOnTop(mWindow, SDL_TRUE);
  CoverScreenBeforeShowing();
  SDL_ShowWindow(mWindow);
  KeepPointerAt(pointer);
  return TakeClientSize();
}

// SDL keeps the pointer at its place in the window across a switch: it warps the pointer there,
// and queues a motion to that place, while the window may still lie where it was. The pointer
// stays where the player left it on the screen instead, and the motions queued so far, which
// count from the window's old place, go; the window's owner reads the pointer again.
void cSdlWindow::KeepPointerAt(cPoint screenPoint) {
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  const cPoint now = ScreenPointer();
  if (now.x != screenPoint.x || now.y != screenPoint.y) SDL_WarpMouseGlobal(screenPoint.x, screenPoint.y);
}

cPoint cSdlWindow::ScreenPointer() {
  cPoint pointer;
  SDL_GetGlobalMouseState(&pointer.x, &pointer.y);
  return pointer;
}

// SDL asks the window manager for full screen only once the window is shown, which a manager
// carries out after showing the window framed at its old size; with no manager the request goes
// unanswered and the window keeps its old size and place. So a window not yet shown carries the
// state from the start, and is laid over the screen before it is shown where no manager will.
void cSdlWindow::CoverScreenBeforeShowing() {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(mWindow, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const ::Window window = info.info.x11.window;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return;
  const bool hidden = attributes.map_state == IsUnmapped;
  if (hidden) {
    Atom states[] = {XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False),
                     XInternAtom(display, "_NET_WM_STATE_ABOVE", False)};
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(states), 2);
    // The size SDL pins a fixed-size window to would keep a manager's full screen at that size.
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) != 0) {
      hints.flags &= ~(PMinSize | PMaxSize);
      XSetWMNormalHints(display, window, &hints);
    }
  }
  SDL_Rect bounds;
  if ((hidden || !HasX11WindowManager(display)) &&
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mWindow), &bounds) == 0) {
    XMoveResizeWindow(display, window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                      static_cast<unsigned>(bounds.h));
  }
  XSync(display, False);
#endif
}

cPoint cSdlWindow::SetWindowed(cPoint outerOrigin, int32_t width, int32_t height) {
  if (!IsReachable()) return {};
  const cPoint pointer = ScreenPointer();
  SDL_SetWindowFullscreen(mWindow, 0);
  SDL_SetWindowAlwaysOnTop(mWindow, SDL_FALSE);
  SDL_SetWindowBordered(mWindow, SDL_TRUE);
  SDL_SetWindowSize(mWindow, width, height);
  // SDL places the client area; the frame lies around it.
  const cRect frame = FrameSize();
  SDL_SetWindowPosition(mWindow, outerOrigin.x + frame.left, outerOrigin.y + frame.top);
  SDL_ShowWindow(mWindow);
  KeepPointerAt(pointer);
  return TakeClientSize();
}

cPoint cSdlWindow::TakeClientSize() {
  mPictureSize = DrawableSize();
  return mPictureSize;
}

cRect cSdlWindow::FrameSize() const {
  cRect frame;
  if (!IsReachable() ||
      SDL_GetWindowBordersSize(mWindow, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
    return {};
  }
  return frame;
}

cPoint cSdlWindow::DrawableSize() const {
  cPoint size;
  if (mWindow != nullptr) SDL_GL_GetDrawableSize(mWindow, &size.x, &size.y);
  return size;
}

// Window coordinates are points; the drawable counts pixels, which differ on a high-density
// display.
cPoint cSdlWindow::WindowToClient(cPoint point) const {
  if (mWindow == nullptr) return point;
  cPoint windowSize;
  SDL_GetWindowSize(mWindow, &windowSize.x, &windowSize.y);
  const cPoint drawable = DrawableSize();
  if (windowSize.x <= 0 || windowSize.y <= 0) return point;
  const cPoint pixel{static_cast<int32_t>(int64_t(point.x) * drawable.x / windowSize.x),
                     static_cast<int32_t>(int64_t(point.y) * drawable.y / windowSize.y)};
  return TargetToPicture(pixel, mPictureSize, drawable);
}

cPoint cSdlWindow::ScreenOrigin(SDL_Window* window) {
  cPoint origin;
  if (window == nullptr || IsDisplayLost()) return origin;
  SDL_GetWindowPosition(window, &origin.x, &origin.y);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return origin;
  Display* display = info.info.x11.display;
  ::Window child = 0;
  XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &origin.x, &origin.y, &child);
#endif
  return origin;
}

cPoint cSdlWindow::WindowToClient(SDL_Window* window, cPoint point) {
  const auto* owner =
      window != nullptr ? static_cast<const cSdlWindow*>(SDL_GetWindowData(window, kWindowData)) : nullptr;
  return owner != nullptr ? owner->WindowToClient(point) : point;
}
