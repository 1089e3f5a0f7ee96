#include "platform/window/cSdlWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

#include "platform/window/PictureFit.h"

namespace {
// The window starts at the virtual screen's size until the graphics device sets the mode.
constexpr int kInitialWidth = 1024;
constexpr int kInitialHeight = 768;
// The name under which the SDL window carries its cSdlWindow.
constexpr const char* kWindowData = "cSdlWindow";

#if defined(SDL_VIDEO_DRIVER_X11)
// A window manager that follows the common conventions names its check window on the root.
bool HasWindowManager(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* value = nullptr;
  const int result = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                        &format, &count, &remaining, &value);
  if (value != nullptr) XFree(value);
  return result == Success && count == 1;
}
#endif

}  // namespace

bool cSdlWindow::Create(const std::string& title) {
  Destroy();
  mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kInitialWidth,
                             kInitialHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
  if (mWindow == nullptr) return false;
  SDL_SetWindowData(mWindow, kWindowData, this);
  mClientSize = DrawableSize();
  SDL_DisableScreenSaver();
  return true;
}

void cSdlWindow::Destroy() {
  if (mWindow == nullptr) return;
  SDL_SetWindowData(mWindow, kWindowData, nullptr);
  SDL_DestroyWindow(mWindow);
  mWindow = nullptr;
  mClientSize = {};
}

void cSdlWindow::Show() {
  if (mWindow) SDL_ShowWindow(mWindow);
}

void cSdlWindow::Hide() {
  if (mWindow) SDL_HideWindow(mWindow);
}

void cSdlWindow::SetTitle(const std::string& title) {
  if (mWindow) SDL_SetWindowTitle(mWindow, title.c_str());
}

cPoint cSdlWindow::SetFullScreen() {
  if (mWindow == nullptr) return {};
  SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_SetWindowAlwaysOnTop(mWindow, SDL_TRUE);
  SDL_ShowWindow(mWindow);
  FillScreenWithoutWindowManager();
  return TakeClientSize();
}

// SDL asks the window manager for full screen and from then on reports the screen's size; with
// no manager the request goes unanswered and the window keeps its old size and place.
void cSdlWindow::FillScreenWithoutWindowManager() {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(mWindow, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  if (HasWindowManager(display)) return;
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(mWindow), &bounds) != 0) return;
  XMoveResizeWindow(display, info.info.x11.window, bounds.x, bounds.y, static_cast<unsigned>(bounds.w),
                    static_cast<unsigned>(bounds.h));
  XSync(display, False);
#endif
}

cPoint cSdlWindow::SetWindowed(cPoint outerOrigin, int32_t width, int32_t height) {
  if (mWindow == nullptr) return {};
  SDL_SetWindowFullscreen(mWindow, 0);
  SDL_SetWindowAlwaysOnTop(mWindow, SDL_FALSE);
  SDL_SetWindowBordered(mWindow, SDL_TRUE);
  SDL_SetWindowSize(mWindow, width, height);
  // SDL places the client area; the frame lies around it.
  const cRect frame = FrameSize();
  SDL_SetWindowPosition(mWindow, outerOrigin.x + frame.left, outerOrigin.y + frame.top);
  SDL_ShowWindow(mWindow);
  return TakeClientSize();
}

cPoint cSdlWindow::TakeClientSize() {
  mClientSize = DrawableSize();
  return mClientSize;
}

cRect cSdlWindow::FrameSize() const {
  cRect frame;
  if (mWindow == nullptr ||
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
  return TargetToPicture(pixel, mClientSize, drawable);
}

cPoint cSdlWindow::WindowToClient(SDL_Window* window, cPoint point) {
  const auto* owner =
      window != nullptr ? static_cast<const cSdlWindow*>(SDL_GetWindowData(window, kWindowData)) : nullptr;
  return owner != nullptr ? owner->WindowToClient(point) : point;
}
