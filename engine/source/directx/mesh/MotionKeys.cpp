/*
 * Holds the key and time arithmetic the animation controllers share. FindMotionKeys picks a
 * motion's key range among the mesh's key times, AdvanceKeys walks an interval through that range
 * as time grows, and KeyBlend gives the fraction between the interval's two keys.
 */
#include "source/directx/mesh/MotionKeys.h"

#include <cmath>

std::optional<cMotionKeys> FindMotionKeys(std::span<const float> times, float motionFirst, float motionLast,
                                          bool clampToFinal) {
  if (times.empty()) return std::nullopt;
  const auto count = static_cast<uint32_t>(times.size());
  uint32_t first = 0;
  while (first < count && !(times[first] >= motionFirst)) ++first;
  if (first == count) {
    if (!clampToFinal) return std::nullopt;
    return cMotionKeys{count - 1, count - 1};
  }
  uint32_t last = first;
  while (last + 1 < count && !(times[last] >= motionLast)) ++last;
  return cMotionKeys{first, last};
}

void AdvanceKeys(std::span<const float> times, uint32_t last, float keyTime, uint32_t& a, uint32_t& b) {
  while (b < last && b + 1 < times.size() && keyTime > times[b]) {
    a = b;
    ++b;
  }
}

float KeyBlend(std::span<const float> times, uint32_t a, uint32_t b, float keyTime) {
  if (a == b || a >= times.size() || b >= times.size()) return 0.0f;
  const float span = times[b] - times[a];
  if (span == 0.0f) return 1.0f;
  return (keyTime - times[a]) / span;
}

float WrapPastEnd(float time, float length, bool loop) {
  if (!(length > 0.0f)) return 0.0f;
  return loop ? std::fmod(time, length) : length;
}

float WrapBeforeStart(float time, float length, bool loop) {
  if (!(length > 0.0f)) return 0.0f;
  // Example: with length 2 and time −0.5, fmod gives 0.5, so the time wraps round to 1.5.
  return loop ? length - std::fmod(-time, length) : 0.0f;
}

float MotionFraction(float time, float length) { return length > 0.0f ? time / length : 0.0f; }
