#include "platform/window/EndRequests.h"

#include <signal.h>
#include <time.h>

#include <atomic>

namespace {

constexpr int kPassedOn[] = {SIGINT, SIGHUP, SIGQUIT};
constexpr long long kNoRequest = -1;

std::atomic<bool> sEndRequested{false};
std::atomic<long long> sFirstRequestMilliseconds{kNoRequest};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<long long>::is_always_lock_free,
              "a signal handler may only use lock-free atomics");

void SetAction(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(signal, &action, nullptr);
}

long long MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Whether the game has had the time a healthy end takes since the first request and is still here.
bool EndOverdue(long long now) {
  long long first = kNoRequest;
  if (sFirstRequestMilliseconds.compare_exchange_strong(first, now)) return false;
  return now - first >= kHealthyEndMilliseconds;
}

// Only async-signal-safe calls here. An overdue interrupt or quit key comes again with its default
// action as soon as this handler returns (it is blocked while the handler runs).
void OnEndRequest(int signal) {
  const bool forces = signal == SIGINT || signal == SIGQUIT;
  if (EndOverdue(MonotonicMilliseconds()) && forces) {
    SetAction(signal, SIG_DFL);
    raise(signal);
    return;
  }
  sEndRequested.store(true);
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

bool TakeEndRequest() { return sEndRequested.exchange(false); }
