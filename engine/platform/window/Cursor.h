#pragma once
// Mouse cursors: the system arrow, or no cursor at all (a null handle hides it).

struct SDL_Cursor;
using HCURSOR = SDL_Cursor*;

// Needs a started video system; null when the arrow cannot be made.
HCURSOR LoadArrowCursor();
void DestroyCursor(HCURSOR cursor);
// Shows the cursor over the window, or hides it for a null handle.
void ApplyCursor(HCURSOR cursor);
