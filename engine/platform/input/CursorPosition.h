#pragma once
// Where the system cursor is, in a window's client coordinates.

#include "platform/window/WindowMessages.h"

struct SDL_Window;

// Screen coordinates when there is no window.
cPoint CursorClientPosition(SDL_Window* window);
