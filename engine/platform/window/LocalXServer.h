#pragma once
// The local X server a display name points at: whether it takes connections, judged by
// connecting to its socket (only system calls, so a fault handler may ask), and what it answers
// a client's connection setup.

#include <string>

// "/tmp/.X11-unix/X<N>" for a local display name (":N", ":N.S", "unix:N"), else empty.
std::string LocalXServerSocket(const char* display);
// Whether a connection to the socket (on Linux, also its name in the abstract namespace) is taken.
bool TakesConnections(const char* socketPath);

// What a local X server answers a connection set up as Xlib sets it up (with the credentials the
// user's X authority file holds for this host and display, as Xlib would send them).
struct cXServerAnswer {
  enum class eKind {
    kNoServer,  // nothing takes connections at its socket (or the display is not a local one)
    kClosed,    // taken, then closed or left without an answer: a server in the middle of its reset
    kAccepted,
    kRefused,  // the server said no, for the reason it gives
  };
  eKind kind = eKind::kNoServer;
  std::string reason;
};
cXServerAnswer AskLocalXServer(const char* display, int timeoutMilliseconds);
