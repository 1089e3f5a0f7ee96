#include "platform/crash/cAlternateSignalStack.h"

#include <sys/mman.h>

#include <algorithm>

namespace {
// The crash section is written on this stack: symbol lookup, unwinding and the log calls.
constexpr size_t kMinimumSize = 256 * 1024;
}  // namespace

cAlternateSignalStack::cAlternateSignalStack() {
  mSize = std::max<size_t>(kMinimumSize, SIGSTKSZ);
  mMemory = mmap(nullptr, mSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (mMemory == MAP_FAILED) {
    mMemory = nullptr;
    return;
  }
  stack_t stack{};
  stack.ss_sp = mMemory;
  stack.ss_size = mSize;
  mInstalled = sigaltstack(&stack, &mPrevious) == 0;
}

cAlternateSignalStack::~cAlternateSignalStack() {
  if (mInstalled) sigaltstack(&mPrevious, nullptr);
  if (mMemory) munmap(mMemory, mSize);
}
