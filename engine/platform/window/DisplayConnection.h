#pragma once
// The window system's connection and its loss. When the X server ends under the game (a logout,
// a crash of the display server), every Xlib call that meets the broken connection reports it.
// Xlib's own answer is to exit at once; returning into Xlib instead leaves the call that met it,
// and SDL or the GL driver above it, working on the dead connection: waiting for ever for an
// event that never comes, or reading a reply that never came. So the loss ends the program right
// where it is met, through the end installed from above, and no code continues on the
// connection.
//
// The X calls the main thread makes come at points where the game's state is whole: the event
// poll, the draw and its presentation, a mode switch, the start and the teardown. The end
// therefore saves what it finds.

struct SDL_Window;

// The line a lost display ends the program with when there is no progress to keep.
inline constexpr const char* kDisplayLossLine = "The display went away: the game ends";

// Ends the program after its display went away. Runs on the main thread inside the X call that
// met the loss, or in the message pump when another thread met it; it must not return.
using tDisplayLossEnd = void (*)();

// Installed from above; without one, the loss is logged and the process ends with 0.
void SetDisplayLossEnd(tDisplayLossEnd end);

// From the video system's start (on the main thread) until it stops, every X connection of the
// process counts as the game's: SDL opens more than the window's own. Other connections (a
// test's own, before or after) keep the handler they had, which exits.
void WatchDisplayStart();
void StopWatchingDisplay();
// Another thread that meets the loss on the window's connection returns into Xlib (which would
// exit there), and the main thread ends at its next look.
void WatchDisplayConnection(SDL_Window* window);

// Whether the game's connection has been lost. Safe from any thread.
bool IsDisplayLost();
// Called where the main thread finds the loss that another thread met: ends as the loss does.
[[noreturn]] void EndForLostDisplay();
