#include "platform/window/EndRequests.h"

#include <signal.h>

#include <atomic>

namespace {

constexpr int kPassedOn[] = {SIGINT, SIGHUP, SIGQUIT};

std::atomic<bool> sEndRequested{false};

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

// A second interrupt or quit key ends the game at once: the signal comes again with its default
// action, as soon as this handler returns (it is blocked while the handler runs).
void OnEndRequest(int signal) {
  const bool forces = signal == SIGINT || signal == SIGQUIT;
  if (sEndRequested.exchange(true) && forces) {
    SetAction(signal, SIG_DFL);
    raise(signal);
    return;
  }
  raise(SIGTERM);
}

// Only a signal still at its default is taken: one the starter ignores, or one already taken,
// stays as it is.
void TakeAtDefault(int signal, void (*handler)(int)) {
  struct sigaction current {};
  if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) return;
  SetAction(signal, handler);
}

}  // namespace

void TakeEndRequests() {
  for (const int signal : kPassedOn) TakeAtDefault(signal, OnEndRequest);
  TakeAtDefault(SIGPIPE, SIG_IGN);
}
