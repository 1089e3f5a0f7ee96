#include "platform/crash/PureCall.h"

#include <atomic>
#include <exception>

namespace {
std::atomic<void (*)()> gHandler{nullptr};
}  // namespace

void SetPureCallHandler(void (*handler)()) { gHandler = handler; }

// Replaces the runtime's own function of this name: vtables point their pure slots at it.
extern "C" [[noreturn]] void __cxa_pure_virtual() {
  if (void (*handler)() = gHandler.load()) handler();
  std::terminate();
}
