#pragma once
// The process-wide crash hook: a handler for the fatal signals (SIGSEGV, SIGBUS, SIGILL,
// SIGFPE, SIGABRT, SIGTRAP) that runs on the alternate signal stack and hands each fault to
// one filter. Only one thread reports a crash; a thread that faults meanwhile waits for the
// process to end.

#include <functional>

class cFaultContext;

// What a filter decides: pass the fault on to the handler that was there before, or end the
// process with the signal's default action (so the exit status shows the crash).
constexpr int kCrashContinueSearch = 0;
constexpr int kCrashExecuteHandler = 1;

using tCrashFilter = int (*)(const cFaultContext& fault);

// Installs the handler and an alternate signal stack on the calling thread, keeping what was
// there before. Installing again only replaces the filter.
void InstallCrashSignals(tCrashFilter filter);
// Puts the previous handlers back, and the previous signal stack of the installing thread
// (call it on that thread).
void RestoreCrashSignals();

// Runs a step of the crash report. A fault inside it ends the step and gives false; outside a
// crash it simply runs the step.
bool RunGuarded(const std::function<void()>& step);
