#pragma once
// The local X server a display name points at: whether it takes connections, judged by
// connecting to its socket (only system calls, so a fault handler may ask), and what it answers
// a client's connection setup.

#include <optional>
#include <string>

// A display name read as Xlib reads it: "[protocol/][host]:N[.S]", N and S decimal (":01" is
// display 1). The server is local when no host is named, or the host or protocol is "unix".
struct cXDisplayName {
  bool local = false;
  unsigned number = 0;
  unsigned screen = 0;
};
std::optional<cXDisplayName> ParseXDisplayName(const char* display);

// "/tmp/.X11-unix/X<N>" for a local display name, else empty.
std::string LocalXServerSocket(const char* display);
// Whether a connection to the socket (on Linux, also its name in the abstract namespace) is taken.
// Never waits: a server whose queue of connections is full is there, and counts as taking them.
bool TakesConnections(const char* socketPath);

// What a local X server answers a connection set up as Xlib sets it up (with the credentials the
// user's X authority file holds for this host and display, as Xlib would send them).
struct cXServerAnswer {
  enum class eKind {
    kNoServer,  // nothing takes connections at its socket (or the display is not a local one)
    kClosed,    // taken, then closed before a whole answer: a server in the middle of its reset
    kSilent,    // taken, and no answer within the time given
    kAccepted,
    kRefused,  // the server said no, for the reason it gives
  };
  eKind kind = eKind::kNoServer;
  std::string reason;
};
cXServerAnswer AskLocalXServer(const char* display, int timeoutMilliseconds);
