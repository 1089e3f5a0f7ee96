#include "platform/input/CursorPosition.h"

#include <SDL.h>

#include "platform/window/cSdlWindow.h"

cPoint CursorClientPosition(SDL_Window* window) {
  cPoint cursor;
  SDL_GetGlobalMouseState(&cursor.x, &cursor.y);
  if (window == nullptr) return cursor;
  cPoint origin;
  SDL_GetWindowPosition(window, &origin.x, &origin.y);
  return cSdlWindow::WindowToClient(window, {cursor.x - origin.x, cursor.y - origin.y});
}
