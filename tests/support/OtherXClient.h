#pragma once
// The X side of the game's SDL window, and another program's connection to its screen acting on it,
// as a desktop tool or a script does ("xdotool windowclose" destroys the window).

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
// Xlib's event type of that name would rename cHeadlessGame::KeyPress in the tests that use both.
#undef KeyPress

struct cX11Window {
  ::Display* display = nullptr;
  Window window = 0;
};

// Empty when the window is not an X window.
inline cX11Window X11WindowOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
  return {info.info.x11.display, info.info.x11.window};
}

// Acts (XDestroyWindow, XUnmapWindow) from a connection of its own to the screen DISPLAY names, and
// waits until the server has carried it out. False when there is no such screen.
inline bool AsAnotherProgram(Window window, int (*act)(::Display*, Window)) {
  ::Display* other = XOpenDisplay(nullptr);
  if (other == nullptr) return false;
  act(other, window);
  XSync(other, False);
  XCloseDisplay(other);
  return true;
}
