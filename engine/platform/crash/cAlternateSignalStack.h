#pragma once
// A signal stack of its own for the thread that creates it, so the crash handler still runs
// when the thread's stack has overflowed. Put one at the top of every thread routine; it
// puts the thread's previous signal stack back when it goes.

#include <csignal>
#include <cstddef>

class cAlternateSignalStack {
 public:
  cAlternateSignalStack();
  ~cAlternateSignalStack();

  cAlternateSignalStack(const cAlternateSignalStack&) = delete;
  cAlternateSignalStack& operator=(const cAlternateSignalStack&) = delete;

 private:
  void* mMemory = nullptr;
  size_t mSize = 0;
  stack_t mPrevious{};
  bool mInstalled = false;
};
