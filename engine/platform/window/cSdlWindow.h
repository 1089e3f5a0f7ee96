#pragma once
// The application's one top-level window, made for OpenGL drawing. Child windows are not
// supported. Needs a started video system (Display.h); main thread only.
//
// The engine draws a picture (its back buffer) that the window shows whole, in its proportions:
// at a mode switch it is the largest picture of the design screen's proportions that the client
// area holds. The window system may give the window another size later (a resize, a
// high-density display counts in points, not pixels), so points in window coordinates are mapped
// onto that picture (PictureFit.h) before they reach the engine.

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
  // Full screen over the desktop, kept above other windows. Where no window manager carries the
  // switch out, the window is laid over the screen here; a window not shown before is first shown
  // covering the screen. Returns the client size it really got.
  cPoint SetFullScreen();
  // Framed, with the client area of the given size placed at the given outer top-left corner.
  // Returns the client size it really got.
  cPoint SetWindowed(cPoint outerOrigin, int32_t width, int32_t height);
  // The frame's thickness on each side (0 where the window manager does not say).
  cRect FrameSize() const;

  // The drawable's size now, in pixels; 0, 0 without a window.
  cPoint DrawableSize() const;
  // The picture the engine draws, which points map onto; a mode switch sets it to the client
  // size the window got, until it is set otherwise.
  cPoint PictureSize() const { return mPictureSize; }
  void SetPictureSize(cPoint size) { mPictureSize = size; }
  // The client pixel under a point in window coordinates.
  cPoint WindowToClient(cPoint point) const;
  // The same for any SDL window: unchanged when the window is not one of ours.
  static cPoint WindowToClient(SDL_Window* window, cPoint point);
  // Where the window's client area lies on the screen as the window system has it now: SDL's own
  // idea lags behind a switch to full screen.
  static cPoint ScreenOrigin(SDL_Window* window);

 private:
  // Whether there is a window and its display is still there to take calls.
  bool IsReachable() const;
  // Full screen from the first show on: the state a manager reads when it first shows the window,
  // and the screen's size and place where no manager lays the window over the screen.
  void CoverScreenBeforeShowing();
  void KeepPointerAt(cPoint screenPoint);
  static cPoint ScreenPointer();
  cPoint TakeClientSize();

  SDL_Window* mWindow = nullptr;
  cPoint mPictureSize;
};
