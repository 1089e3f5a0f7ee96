#pragma once
// Whether the local X server a display name points at takes connections, judged by connecting
// to its socket. Only system calls, so a fault handler may ask.

#include <string>

// "/tmp/.X11-unix/X<N>" for a local display name (":N", ":N.S", "unix:N"), else empty.
std::string LocalXServerSocket(const char* display);
// Whether a connection to the socket (on Linux, also its name in the abstract namespace) is taken.
bool TakesConnections(const char* socketPath);
