#include "platform/window/Cursor.h"

#include <SDL.h>

#include "platform/window/DisplayConnection.h"

HCURSOR LoadArrowCursor() { return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW); }

// Cursors live on the display: once it is lost they are left to it.
void DestroyCursor(HCURSOR cursor) {
  if (cursor && !IsDisplayLost()) SDL_FreeCursor(cursor);
}

void ApplyCursor(HCURSOR cursor) {
  if (IsDisplayLost()) return;
  if (cursor == nullptr) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_SetCursor(cursor);
  SDL_ShowCursor(SDL_ENABLE);
}
