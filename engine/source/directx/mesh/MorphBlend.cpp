/*
 * Interpolates morph key values straight into raw vertex bytes, one vertex at a time, and rounds a
 * blend to the nearer key for stepped motions.
 */
#include "source/directx/mesh/MorphBlend.h"

#include <algorithm>
#include <cmath>
#include <cstring>

void BlendMorphValues(std::span<uint8_t> vertices, uint32_t stride, uint32_t offset, std::span<const float> a,
                      std::span<const float> b, uint32_t components, float blend) {
  const size_t valueBytes = size_t{components} * sizeof(float);
  if (components == 0 || stride == 0 || size_t{offset} + valueBytes > stride) return;
  // Example: with 3 components, keys of 30 and 27 floats and a range with room for 12 vertices, 9
  // vertices are written.
  const size_t count =
      std::min({a.size() / components, b.size() / components, vertices.size() / size_t{stride}});
  for (size_t j = 0; j < count; ++j) {
    float value[4];
    for (uint32_t c = 0; c < components && c < 4; ++c) {
      const float from = a[j * components + c];
      value[c] = from + blend * (b[j * components + c] - from);
    }
    std::memcpy(vertices.data() + j * stride + offset, value, std::min<size_t>(valueBytes, sizeof value));
  }
}

// Halves round up: a blend of 0.5 gives key 1 and a blend of 0.49 gives key 0.
float StepBlend(float blend) { return std::floor(blend + 0.5f); }
