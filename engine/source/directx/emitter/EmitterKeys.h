#pragma once
// The keys of the emitter modifiers (value first, time last) and the three ways a modifier reads
// them: a curve, two interleaved curves blended by a weight, and events that fire once when the
// time passes them. Keys are searched with an upper bound on time; callers keep to the key lists
// HasUsableCurve and HasUsablePairs accept.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>

#include "platform/render/D3dxMath.h"
#include "source/core/cColor.h"

template <class Value>
struct cKey {
  Value value{};
  float time = 0;
};

using cScalarKey = cKey<float>;
using cVectorKey = cKey<D3DXVECTOR3>;
using cColorKey = cKey<cColor>;

// (1 - u) * a + u * b, per component.
inline float MixKeyValues(float a, float b, float u) { return (1 - u) * a + u * b; }
inline D3DXVECTOR3 MixKeyValues(const D3DXVECTOR3& a, const D3DXVECTOR3& b, float u) {
  return {MixKeyValues(a.x, b.x, u), MixKeyValues(a.y, b.y, u), MixKeyValues(a.z, b.z, u)};
}
inline cColor MixKeyValues(const cColor& a, const cColor& b, float u) {
  return {MixKeyValues(a.r, b.r, u), MixKeyValues(a.g, b.g, u), MixKeyValues(a.b, b.b, u),
          MixKeyValues(a.a, b.a, u)};
}

// Computed colours go through 8 bits per channel, as the authored effects were tuned with.
inline float SettleKeyValue(float value) { return value; }
inline D3DXVECTOR3 SettleKeyValue(const D3DXVECTOR3& value) { return value; }
inline cColor SettleKeyValue(const cColor& value) {
  cColor settled;
  settled.SetArgb(value.GetArgb());
  return settled;
}

template <class Value>
size_t FirstKeyAfter(std::span<const cKey<Value>> keys, float time) {
  const auto found =
      std::upper_bound(keys.begin(), keys.end(), time,
                       [](float searched, const cKey<Value>& key) { return searched < key.time; });
  return static_cast<size_t>(found - keys.begin());
}

// A curve needs one key at least.
template <class Value>
bool HasUsableCurve(std::span<const cKey<Value>> keys) {
  return !keys.empty();
}

// Pairs need an even number of keys, two at least, the two keys of each pair at the same time.
template <class Value>
bool HasUsablePairs(std::span<const cKey<Value>> keys) {
  if (keys.empty() || keys.size() % 2 != 0) return false;
  for (size_t i = 0; i < keys.size(); i += 2) {
    if (!(keys[i].time == keys[i + 1].time)) return false;
  }
  return true;
}

// The curve at t; before the first key its value, after the last key the last value.
template <class Value>
Value EvaluateCurve(std::span<const cKey<Value>> keys, float t) {
  if (keys.size() == 1) return keys.front().value;
  const size_t next = FirstKeyAfter(keys, t);
  if (next == keys.size()) return keys.back().value;
  if (next == 0) return keys.front().value;
  const cKey<Value>& before = keys[next - 1];
  const cKey<Value>& after = keys[next];
  const float u = (t - before.time) / (after.time - before.time);
  return SettleKeyValue(MixKeyValues(before.value, after.value, u));
}

// The pair at index `first` (its A key) blended by the weight.
template <class Value>
Value BlendPair(std::span<const cKey<Value>> keys, size_t first, float weight) {
  return SettleKeyValue(MixKeyValues(keys[first].value, keys[first + 1].value, weight));
}

// Keys A0, B0, A1, B1, ...: curve A and curve B at t, blended by the weight.
template <class Value>
Value EvaluateBlend(std::span<const cKey<Value>> keys, float t, float weight) {
  if (keys.size() == 2) return BlendPair(keys, 0, weight);
  const size_t next = FirstKeyAfter(keys, t);
  if (next + 1 >= keys.size()) return BlendPair(keys, keys.size() - 2, weight);
  if (next <= 1) return BlendPair(keys, 0, weight);
  // next is A(i+1); the key before it is B(i).
  const float u = (t - keys[next - 1].time) / (keys[next].time - keys[next - 1].time);
  const Value a = SettleKeyValue(MixKeyValues(keys[next - 2].value, keys[next].value, u));
  const Value b = SettleKeyValue(MixKeyValues(keys[next - 1].value, keys[next + 1].value, u));
  return SettleKeyValue(MixKeyValues(a, b, weight));
}

// The index of the first key in the window (t - dt, t], if any: only that one fires, however
// many keys the window holds. For pairs it is the pair's A key.
template <class Value>
std::optional<size_t> FindEvent(std::span<const cKey<Value>> keys, float t, float dt) {
  const size_t first = FirstKeyAfter(keys, t - dt);
  if (first < keys.size() && keys[first].time <= t) return first;
  return std::nullopt;
}
