/*
 * Turns authored vector keys, given as three separate x, y and z scalar lists, into one vector key
 * list. Each distinct time found in any list gets one key, whose components are each list's curve
 * evaluated at that time. For the paired modes, each list is split into its even and odd keys, and
 * every time gets an A key followed by a B key.
 */
#include "source/directx/emitter/cVectorModifier.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "source/core/StreamFunctions.h"

namespace {

// Times closer than this to the last time kept are the same time.
constexpr float kSameTime = 0.00001f;

using cScalarKeys = std::vector<cScalarKey>;

bool ReadScalarKeys(cStream& stream, cScalarKeys& keys) {
  uint32_t count = 0;
  // Eight bytes per key: a time and a value.
  if (!ReadCount(stream, 8, "emitter key", count)) return false;
  keys.resize(count);
  for (cScalarKey& key : keys) {
    if (!ReadKeyValue(stream, key.time) || !ReadKeyValue(stream, key.value)) return false;
  }
  return true;
}

// A component without keys stays 0.
float ComponentAt(const cScalarKeys& keys, float time) {
  // Otherwise a list's value is interpolated at times that belong to other lists.
  return keys.empty() ? 0 : EvaluateCurve(std::span<const cScalarKey>(keys), time);
}

// The keys at even positions (curve A) or at odd positions (curve B).
cScalarKeys EveryOtherKey(const cScalarKeys& keys, size_t first) {
  cScalarKeys picked;
  for (size_t i = first; i < keys.size(); i += 2) picked.push_back(keys[i]);
  return picked;
}

std::vector<float> DistinctTimes(const std::array<cScalarKeys, 3>& components) {
  std::vector<float> times;
  for (const cScalarKeys& keys : components) {
    for (const cScalarKey& key : keys) times.push_back(key.time);
  }
  std::sort(times.begin(), times.end());
  std::vector<float> kept;
  for (float time : times) {
    // Compares against the last time kept, so in the sorted list 1.0, 1.000004, 2.0 the middle
    // time merges into 1.0.
    if (kept.empty() || std::fabs(time - kept.back()) >= kSameTime) kept.push_back(time);
  }
  return kept;
}

cVectorKey KeyAt(const std::array<cScalarKeys, 3>& components, float time) {
  return {
      {ComponentAt(components[0], time), ComponentAt(components[1], time), ComponentAt(components[2], time)},
      time};
}

}  // namespace

bool cVectorModifier::ReadKeysAlt(cStream& stream) {
  // Cleared first, so a failed read leaves no keys.
  SetKeys({});
  std::array<cScalarKeys, 3> components;
  for (cScalarKeys& keys : components) {
    if (!ReadScalarKeys(stream, keys)) return false;
  }
  const std::vector<float> times = DistinctTimes(components);
  std::vector<cVectorKey> keys;
  // Only the two plain curve modes are unpaired; every other mode reads interleaved pairs.
  if (Mode() == eModifierMode::Curve || Mode() == eModifierMode::ParticleCurve) {
    for (float time : times) keys.push_back(KeyAt(components, time));
  } else {
    std::array<cScalarKeys, 3> curveA, curveB;
    for (size_t axis = 0; axis < 3; ++axis) {
      curveA[axis] = EveryOtherKey(components[axis], 0);
      curveB[axis] = EveryOtherKey(components[axis], 1);
    }
    for (float time : times) {
      keys.push_back(KeyAt(curveA, time));
      keys.push_back(KeyAt(curveB, time));
    }
  }
  SetKeys(std::move(keys));
  return true;
}
