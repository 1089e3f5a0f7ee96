#pragma once
// The window system's connection and its loss. When the X server ends under the game (a logout,
// a crash of the display server), Xlib's own answer is to exit at once, and the exit-time
// destructors then call into the dead connection and wait on it for ever. Here the loss is only
// recorded and Xlib returns to its caller, which finds the connection marked broken; from then on
// the window, the cursor, the GL context and the message pump make no call into it, and the pump
// hands the main loop the end of the session.

struct SDL_Window;

// Watches the connection of the window's X display: its loss is recorded, not fatal. Nothing on
// other video drivers. Main thread only.
void WatchDisplayConnection(SDL_Window* window);
// Whether the watched connection has been lost. Safe from any thread.
bool IsDisplayLost();
