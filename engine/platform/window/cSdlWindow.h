#pragma once
// The application's one top-level window, made for OpenGL drawing. Child windows are not
// supported. Needs a started video system (Display.h); main thread only.

#include <string>

#include "platform/window/WindowMessages.h"

struct SDL_Window;

class cSdlWindow {
 public:
  cSdlWindow() = default;
  ~cSdlWindow() { Destroy(); }
  cSdlWindow(const cSdlWindow&) = delete;
  cSdlWindow& operator=(const cSdlWindow&) = delete;

  // Makes the window hidden; on failure returns false and leaves the reason in VideoError().
  bool Create(const std::string& title);
  void Destroy();
  SDL_Window* Handle() const { return mWindow; }

  void Show();
  void Hide();
  void SetTitle(const std::string& title);
  // Full screen over the desktop, kept above other windows.
  void SetFullScreen();
  // Framed, with the client area of the given size placed at the given outer top-left corner.
  void SetWindowed(cPoint outerOrigin, int32_t width, int32_t height);
  // The frame's thickness on each side (0 where the window manager does not say).
  cRect FrameSize() const;

 private:
  SDL_Window* mWindow = nullptr;
};
