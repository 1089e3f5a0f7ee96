#include "platform/window/cSdlWindow.h"

#include <SDL.h>

namespace {
// The window starts at the virtual screen's size until the graphics device sets the mode.
constexpr int kInitialWidth = 1024;
constexpr int kInitialHeight = 768;
}  // namespace

bool cSdlWindow::Create(const std::string& title) {
  Destroy();
  mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kInitialWidth,
                             kInitialHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
  if (mWindow == nullptr) return false;
  SDL_DisableScreenSaver();
  return true;
}

void cSdlWindow::Destroy() {
  if (mWindow == nullptr) return;
  SDL_DestroyWindow(mWindow);
  mWindow = nullptr;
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

void cSdlWindow::SetFullScreen() {
  if (mWindow == nullptr) return;
  SDL_SetWindowFullscreen(mWindow, SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_SetWindowAlwaysOnTop(mWindow, SDL_TRUE);
  SDL_ShowWindow(mWindow);
}

void cSdlWindow::SetWindowed(cPoint outerOrigin, int32_t width, int32_t height) {
  if (mWindow == nullptr) return;
  SDL_SetWindowFullscreen(mWindow, 0);
  SDL_SetWindowAlwaysOnTop(mWindow, SDL_FALSE);
  SDL_SetWindowBordered(mWindow, SDL_TRUE);
  SDL_SetWindowSize(mWindow, width, height);
  // SDL places the client area; the frame lies around it.
  const cRect frame = FrameSize();
  SDL_SetWindowPosition(mWindow, outerOrigin.x + frame.left, outerOrigin.y + frame.top);
  SDL_ShowWindow(mWindow);
}

cRect cSdlWindow::FrameSize() const {
  cRect frame;
  if (mWindow == nullptr ||
      SDL_GetWindowBordersSize(mWindow, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) {
    return {};
  }
  return frame;
}
