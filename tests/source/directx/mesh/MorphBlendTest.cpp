/*
 * Tests BlendMorphValues and StepBlend. BlendMorphValues writes a weighted blend of two key arrays
 * into one component at a byte offset of each 24-byte vertex in a byte range. StepBlend rounds a
 * blend weight to 0 or 1. Floats reads floats back from a given vertex and offset.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "source/directx/mesh/MorphBlend.h"

namespace {

constexpr uint32_t kStride = 24;  // position, colour word, texture coordinate, pad

std::vector<float> Floats(const std::vector<uint8_t>& vertices, size_t vertex, uint32_t offset, size_t count) {
  std::vector<float> values(count);
  std::memcpy(values.data(), vertices.data() + vertex * kStride + offset, count * sizeof(float));
  return values;
}

}  // namespace

TEST(MorphBlendTest, BlendsEachVertexsComponentBetweenTwoKeys) {
  std::vector<uint8_t> vertices(3 * kStride, 0xEE);
  const std::vector<float> a = {0, 0, 0, 1, 1, 1, 2, 2, 2};
  const std::vector<float> b = {4, 4, 4, 1, 1, 1, 0, 0, 0};
  // The weight 0.25 gives a + 0.25 × (b − a). Vertex 0 gets 0 + 0.25 × 4 = 1 and vertex 2 gets 2 +
  // 0.25 × (0 − 2) = 1.5.
  BlendMorphValues(vertices, kStride, 0, a, b, 3, 0.25f);
  EXPECT_EQ(Floats(vertices, 0, 0, 3), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(Floats(vertices, 2, 0, 3), (std::vector<float>{1.5f, 1.5f, 1.5f}));
  // Byte 12 directly follows the three written floats and must keep its fill byte.
  EXPECT_EQ(vertices[12], 0xEE) << "the bytes after the component keep theirs";

  const std::vector<float> uvA = {0, 0, 0, 0, 0, 0}, uvB = {1, 2, 1, 2, 1, 2};
  // With weight 1 the result is key b, written at offset 16 for two components.
  BlendMorphValues(vertices, kStride, 16, uvA, uvB, 2, 1.0f);
  EXPECT_EQ(Floats(vertices, 1, 16, 2), (std::vector<float>{1, 2}));
}

// Keys or a vertex range shorter than the others bound what is written; nothing lands outside
// the range or outside a vertex.
TEST(MorphBlendTest, WritesNoMoreVerticesThanEveryPartHolds) {
  const std::vector<float> three(9, 5.0f), two(6, 5.0f);
  struct Case {
    size_t rangeVertices;
    const std::vector<float>* a;
    const std::vector<float>* b;
    uint32_t offset;
    size_t written;
  } cases[] = {
      {3, &three, &three, 0, 3}, {3, &two, &three, 0, 2}, {3, &three, &two, 0, 2},
      {2, &three, &three, 0, 2}, {3, &three, &three, 16, 0},  // 12 bytes from 16 leave a 24-byte vertex
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> vertices(4 * kStride, 0);
    BlendMorphValues(std::span(vertices).first(c.rangeVertices * kStride), kStride, c.offset, *c.a, *c.b, 3, 0.5f);
    size_t written = 0;
    // The buffer starts zeroed, so a 5 at the offset marks a vertex that was written.
    for (size_t v = 0; v < 4; ++v) written += Floats(vertices, v, c.offset, 1)[0] == 5.0f;
    EXPECT_EQ(written, c.written) << "range " << c.rangeVertices << " offset " << c.offset;
  }
}

TEST(MorphBlendTest, StepShowsTheNearerKey) {
  // Weights below one half show key a, and weights above show key b.
  EXPECT_EQ(StepBlend(0.4f), 0.0f);
  EXPECT_EQ(StepBlend(0.6f), 1.0f);
  EXPECT_EQ(StepBlend(1.0f), 1.0f);
}
