#include "platform/crash/cAlternateSignalStack.h"

#include <sys/mman.h>

#include <algorithm>

namespace {
// The crash section is written on this stack: symbol lookup, unwinding and the log calls.
constexpr size_t kUsableSize = 256 * 1024;
// Inaccessible space on both sides. New mappings are placed just below older ones, so this
// stack usually lies right under the thread's own stack, whose guard page a large frame can
// jump over; the space above keeps such an overflow from landing in here.
constexpr size_t kGapAbove = 64 * 1024;
constexpr size_t kGapBelow = 4096;
}  // namespace

cAlternateSignalStack::cAlternateSignalStack() {
  size_t usable = std::max<size_t>(kUsableSize, SIGSTKSZ);
  mSize = kGapBelow + usable + kGapAbove;
  mMemory = mmap(nullptr, mSize, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK, -1, 0);
  if (mMemory == MAP_FAILED) {
    mMemory = nullptr;
    return;
  }
  char* stackMemory = static_cast<char*>(mMemory) + kGapBelow;
  if (mprotect(stackMemory, usable, PROT_READ | PROT_WRITE) != 0) return;
  stack_t stack{};
  stack.ss_sp = stackMemory;
  stack.ss_size = usable;
  mInstalled = sigaltstack(&stack, &mPrevious) == 0;
}

cAlternateSignalStack::~cAlternateSignalStack() {
  if (mInstalled) sigaltstack(&mPrevious, nullptr);
  if (mMemory) munmap(mMemory, mSize);
}
