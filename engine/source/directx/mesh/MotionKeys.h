#pragma once
// The time and key arithmetic the mesh animation controllers share: where a motion's keys lie
// among its mesh's key times, how time runs past a motion's end, and how far a key time lies
// between two keys. Key positions count from the mesh's first key time.

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "source/directx/GSceneFormat.h"

struct cMotionKeys {
  uint32_t first = 0, last = 0;
};

// First: the first key whose time is at or after motionFirst. Last: the first key from there on
// whose time is at or after motionLast, else the final key. Without such a first key the motion
// has no keys, unless clampToFinal makes the final key its first (and last).
std::optional<cMotionKeys> FindMotionKeys(std::span<const float> times, float motionFirst, float motionLast,
                                          bool clampToFinal = false);

// Moves the interval a..b forward while b lies before last and keyTime lies past b's time.
void AdvanceKeys(std::span<const float> times, uint32_t last, float keyTime, uint32_t& a, uint32_t& b);

// How far keyTime lies from a's time towards b's: 0 when a is b, 1 when the two share a time.
float KeyBlend(std::span<const float> times, uint32_t a, uint32_t b, float keyTime);

// Time past the end of a motion of the given length: wrapped when it loops, else held at the
// end. A motion without length stays at 0, where dividing by it would give no number.
float WrapPastEnd(float time, float length, bool loop);

// Time before the start of a motion played backwards: wrapped round from the end when it loops,
// else held at 0.
float WrapBeforeStart(float time, float length, bool loop);

// time / length, or 0 for a motion without length.
float MotionFraction(float time, float length);

// The motion flags with the loop bit set or cleared.
inline uint32_t WithLoopFlag(uint32_t flags, bool loop) { return loop ? flags | kGSceneMotionLoop : flags & ~kGSceneMotionLoop; }

// A per-motion override when one is set for the name, else the motion's own value.
template <class Value>
Value OverrideOr(const std::map<std::string, Value>& overrides, const std::string& name, Value own) {
  const auto found = overrides.find(name);
  return found != overrides.end() ? found->second : own;
}
