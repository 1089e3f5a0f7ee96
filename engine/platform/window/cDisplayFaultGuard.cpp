#include "platform/window/cDisplayFaultGuard.h"

#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/system/PlatformLog.h"
#include "platform/window/DisplayConnection.h"
#include "platform/window/LocalXServer.h"

namespace {

constexpr int kGuardedSignals[] = {SIGSEGV, SIGBUS};
struct sigaction sPrevious[2];
std::thread::id sGuardedThread;
// The local server's socket, made before any fault; empty for a display on another host.
char sSocketPath[sizeof(sockaddr_un::sun_path)] = {};

}  // namespace

cDisplayFaultGuard::cDisplayFaultGuard() {
  if (sGuardedThread != std::thread::id()) return;
  mOutermost = true;
  sGuardedThread = std::this_thread::get_id();
  const std::string path = LocalXServerSocket(std::getenv("DISPLAY"));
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
  return sSocketPath[0] == '\0' || TakesConnections(sSocketPath);
}

// Only async-signal-safe calls here. Not the display's loss: the handler before takes the fault,
// which comes again as this returns.
void cDisplayFaultGuard::OnFault(int, siginfo_t*, void*) {
  if (std::this_thread::get_id() == sGuardedThread && !ServerAnswers()) {
    PlatformWarningFromSignal(kDisplayLossLine);
    _exit(0);
  }
  for (int i = 0; i < 2; ++i) sigaction(kGuardedSignals[i], &sPrevious[i], nullptr);
}
