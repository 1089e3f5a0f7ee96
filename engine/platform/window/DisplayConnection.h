#pragma once
// The window system's connection, its loss and the errors it reports. When the X server ends under
// the game (a logout, a crash of the display server), every Xlib call that meets the broken
// connection reports it. Xlib's own answer is to exit at once; returning into Xlib instead leaves
// the call that met it, and SDL or the GL driver above it, working on the dead connection: waiting
// for ever for an event that never comes, or reading a reply that never came. So the loss ends the
// program right where it is met, through the end installed from above, and no code continues on the
// connection.
//
// A request the X server refuses is met the same way. Xlib's own answer, here too, is to exit at
// once, and returning leaves the caller with a reply it never got: the GL driver reads the size of
// a window that another program destroyed (the usual such refusal) from a reply that did not come.
// So a refusal ends the program where it is met as well, once it is logged. A refusal that names
// the game's window as no window at all, and the window's destruction seen in the events, mean that
// another program destroyed it: the game ends as its close does. Any other refusal is a fault.
//
// The X calls the main thread makes come at points where the game's state is whole: the event
// poll, the draw and its presentation, a mode switch, the start and the teardown. The end
// therefore saves what it finds.

struct SDL_Window;

// Why the display ends the program.
enum class eDisplayEnd {
  // The X server went away.
  kLost,
  // Another program destroyed the game's window.
  kWindowGone,
  // The X server refused another request of the game's.
  kRefusedRequest,
};

// What the end's line says first: "The display went away" and the like.
const char* DisplayEndReason(eDisplayEnd why);
// Whether the end is the game's fault rather than the desktop's: it is logged as an error and the
// program ends with 1.
bool IsDisplayFault(eDisplayEnd why);

// The line a lost display ends the program with when there is no progress to keep.
inline constexpr const char* kDisplayLossLine = "The display went away: the game ends";

// Ends the program for the reason given. Runs on the main thread inside the X call that met it (or
// the event poll that saw the window destroyed), or in the message pump when another thread met
// it; it must not return.
using tDisplayEnd = void (*)(eDisplayEnd why);

// Installed from above; without one, the reason is logged and the process ends with 0, or with 1
// for a refused request.
void SetDisplayEnd(tDisplayEnd end);

// From the video system's start (on the main thread) until it stops, every X connection of the
// process counts as the game's: SDL opens more than the window's own. Other connections (a
// test's own, before or after) keep the handlers they had, which exit.
void WatchDisplayStart();
void StopWatchingDisplay();
// The game's window, from its making: another thread that meets the loss on its connection returns
// into Xlib (which would exit there), and the main thread ends at its next look; a refusal naming
// the window, or its destruction, is the window gone. The game destroying the window itself first
// stops watching it.
void WatchDisplayConnection(SDL_Window* window);
void StopWatchingWindow();

// Whether the game's display has ended: its connection lost, or a refusal met on another thread,
// for which the main thread ends at its next look. Safe from any thread.
bool IsDisplayLost();
// Ends the program for the reason, as the main thread does where it meets it; the reason met first
// holds, when another thread met one.
[[noreturn]] void EndForDisplay(eDisplayEnd why);
// Called where the main thread finds the end that another thread met: ends for its reason (a loss
// of the display when none was met).
[[noreturn]] void EndForLostDisplay();
