/*
 * Advances one shared 32-bit multiply-add state per call and returns its bits 16 to 30.
 */
#include "platform/crt/CrtRandom.h"

#include <atomic>

namespace {
std::atomic<uint32_t> gRandomState{1};
}

void CrtSeedRandom(uint32_t seed) { gRandomState.store(seed, std::memory_order_relaxed); }

int CrtRandom() {
  uint32_t state = gRandomState.load(std::memory_order_relaxed);
  uint32_t next;
  do {
    next = state * 214013u + 2531011u;
  } while (!gRandomState.compare_exchange_weak(state, next, std::memory_order_relaxed));
  return static_cast<int>((next >> 16) & 0x7FFF);
}
