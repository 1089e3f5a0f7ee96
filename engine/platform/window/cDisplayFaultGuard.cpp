#include "platform/window/cDisplayFaultGuard.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/window/DisplayConnection.h"

namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS};
struct sigaction sPrevious[2];
std::thread::id sGuardedThread;
// The local server's socket (":N", "unix:N"), made before any fault; empty for other displays.
char sSocketPath[sizeof(sockaddr_un::sun_path)] = {};

// "/tmp/.X11-unix/X<N>" for a local display name, else empty.
std::string LocalSocketPath(const char* display) {
  if (display == nullptr) return {};
  std::string name = display;
  if (name.rfind("unix:", 0) == 0) name.erase(0, 4);
  if (name.empty() || name[0] != ':') return {};
  const std::string number = name.substr(1, name.find('.') - 1);
  if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
  return "/tmp/.X11-unix/X" + number;
}

// The X server listens on the path and, on Linux, on the same name in the abstract namespace.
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

cDisplayFaultGuard::cDisplayFaultGuard() {
  if (sGuardedThread != std::thread::id()) return;
  mOutermost = true;
  sGuardedThread = std::this_thread::get_id();
  const std::string path = LocalSocketPath(std::getenv("DISPLAY"));
  strncpy(sSocketPath, path.c_str(), sizeof(sSocketPath) - 1);
  struct sigaction action {};
  action.sa_sigaction = OnFault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < 2; ++i) sigaction(kGuardedSignals[i], &action, &sPrevious[i]);
}

cDisplayFaultGuard::~cDisplayFaultGuard() {
  if (!mOutermost) return;
  for (int i = 0; i < 2; ++i) sigaction(kGuardedSignals[i], &sPrevious[i], nullptr);
  sGuardedThread = std::thread::id();
}

bool cDisplayFaultGuard::ServerAnswers() {
  if (sSocketPath[0] == '\0') return true;
  return Connects(sSocketPath, true) || Connects(sSocketPath, false);
}

// Not the display's loss: the handler before takes the fault, which comes again as this returns.
void cDisplayFaultGuard::OnFault(int, siginfo_t*, void*) {
  if (std::this_thread::get_id() == sGuardedThread && !ServerAnswers()) EndForLostDisplay();
  for (int i = 0; i < 2; ++i) sigaction(kGuardedSignals[i], &sPrevious[i], nullptr);
}
