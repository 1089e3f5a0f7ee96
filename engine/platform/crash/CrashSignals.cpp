#include "platform/crash/CrashSignals.h"

#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>

#include "platform/crash/cAlternateSignalStack.h"
#include "platform/crash/cFaultContext.h"

namespace {

constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGTRAP};
constexpr int kSignalCount = sizeof(kCrashSignals) / sizeof(kCrashSignals[0]);

std::atomic<tCrashFilter> gFilter{nullptr};
struct sigaction gPrevious[kSignalCount];
bool gInstalled = false;
// A plain pointer: it must not be destroyed with the other statics before the hook's teardown.
cAlternateSignalStack* gMainStack = nullptr;

// The thread writing the crash report (0: none) and the step it guards.
std::atomic<pid_t> gCrashingThread{0};
sigjmp_buf* gGuard = nullptr;

void EndWithDefaultAction(int signal) {
  struct sigaction action{};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t unblocked;
  sigemptyset(&unblocked);
  sigaddset(&unblocked, signal);
  sigprocmask(SIG_UNBLOCK, &unblocked, nullptr);
  raise(signal);
}

int IndexOf(int signal) {
  for (int i = 0; i < kSignalCount; ++i) {
    if (kCrashSignals[i] == signal) return i;
  }
  return -1;
}

void RestoreActions() {
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i], &gPrevious[i], nullptr);
  gInstalled = false;
  gFilter = nullptr;
}

// Hands the fault to the handler that was installed before ours. The signal stack stays: the
// handler may be running on it.
void PassOn(int signal, siginfo_t* info, void* context) {
  struct sigaction previous = gPrevious[IndexOf(signal)];
  RestoreActions();
  if (previous.sa_flags & SA_SIGINFO) {
    previous.sa_sigaction(signal, info, context);
  } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
    previous.sa_handler(signal);
  } else {
    EndWithDefaultAction(signal);
  }
}

void OnCrashSignal(int signal, siginfo_t* info, void* context) {
  pid_t self = gettid();
  pid_t owner = 0;
  if (!gCrashingThread.compare_exchange_strong(owner, self)) {
    if (owner != self) {
      for (;;) pause();  // the first crash ends the process
    }
    // A fault while reporting: give up the step in progress, or the report as a whole.
    if (gGuard) siglongjmp(*gGuard, 1);
    EndWithDefaultAction(signal);
    return;
  }
  tCrashFilter filter = gFilter.load();
  cFaultContext fault(signal, info, context);
  if (filter && filter(fault) == kCrashExecuteHandler) {
    EndWithDefaultAction(signal);
    return;
  }
  PassOn(signal, info, context);
}

}  // namespace

void InstallCrashSignals(tCrashFilter filter) {
  gFilter = filter;
  if (gInstalled) return;
  gMainStack = new cAlternateSignalStack();
  struct sigaction action{};
  action.sa_sigaction = OnCrashSignal;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (int i = 0; i < kSignalCount; ++i) sigaction(kCrashSignals[i], &action, &gPrevious[i]);
  gInstalled = true;
}

void RestoreCrashSignals() {
  if (!gInstalled) return;
  RestoreActions();
  delete gMainStack;
  gMainStack = nullptr;
}

bool RunGuarded(const std::function<void()>& step) {
  sigjmp_buf guard;
  sigjmp_buf* outer = gGuard;
  gGuard = &guard;
  bool completed = sigsetjmp(guard, 1) == 0;
  if (completed) step();
  gGuard = outer;
  return completed;
}
