#include "platform/window/Cursor.h"

#include <SDL.h>

HCURSOR LoadArrowCursor() { return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW); }

void DestroyCursor(HCURSOR cursor) {
  if (cursor) SDL_FreeCursor(cursor);
}

void ApplyCursor(HCURSOR cursor) {
  if (cursor == nullptr) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_SetCursor(cursor);
  SDL_ShowCursor(SDL_ENABLE);
}
