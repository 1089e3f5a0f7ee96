/*
 * Wraps the C runtime generator: time-based seeding, raw draws, and floats scaled to 0..1 or a
 * range.
 */
#include "source/core/Random.h"

#include <ctime>

#include "platform/crt/CrtRandom.h"

namespace {
// The generator's top value, so RandomFloat can return exactly 1.
constexpr float kRandomMax = 32767;
}

void SeedRandom() { CrtSeedRandom(static_cast<uint32_t>(std::time(nullptr))); }

int Random() { return CrtRandom(); }

float RandomFloat() { return static_cast<float>(Random()) / kRandomMax; }

float RandomRange(float a, float b) {
  if (a >= b) return a;
  return a + RandomFloat() * (b - a);
}
