/*
 * Reads the global cursor in screen coordinates, shifts it by the window's screen origin, then
 * converts window coordinates to client ones.
 */
#include "platform/input/CursorPosition.h"

#include <SDL.h>

#include "platform/window/cSdlWindow.h"

cPoint CursorClientPosition(SDL_Window* window) {
  cPoint cursor;
  SDL_GetGlobalMouseState(&cursor.x, &cursor.y);
  if (window == nullptr) return cursor;
  const cPoint origin = cSdlWindow::ScreenOrigin(window);
  return cSdlWindow::WindowToClient(window, {cursor.x - origin.x, cursor.y - origin.y});
}
