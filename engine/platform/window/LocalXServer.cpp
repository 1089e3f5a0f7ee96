#include "platform/window/LocalXServer.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>

namespace {

bool Connects(const char* path, bool abstract) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return true;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t length = strnlen(path, sizeof(address.sun_path) - 1);
  memcpy(address.sun_path + (abstract ? 1 : 0), path, length);
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + length + (abstract ? 1 : 0));
  const bool connected = connect(socket, reinterpret_cast<const sockaddr*>(&address), size) == 0;
  close(socket);
  return connected;
}

}  // namespace

std::string LocalXServerSocket(const char* display) {
  if (display == nullptr) return {};
  std::string name = display;
  if (name.rfind("unix:", 0) == 0) name.erase(0, 4);
  if (name.empty() || name[0] != ':') return {};
  const std::string number = name.substr(1, name.find('.') - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
  return "/tmp/.X11-unix/X" + number;
}

// The X server listens on the path and, on Linux, on the same name in the abstract namespace.
bool TakesConnections(const char* socketPath) { return Connects(socketPath, true) || Connects(socketPath, false); }
