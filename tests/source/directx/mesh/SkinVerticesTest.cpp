/*
 * Tests SkinPositions. It writes only the first 12 bytes, the position, of each stride-sized
 * vertex in the target. That position is the weighted sum of the source position transformed by
 * each skin matrix that the vertex's influences name. Vertices() fills every other byte with 0x5A,
 * so a stray write shows up.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "source/directx/mesh/SkinVertices.h"
#include "support/MathExpect.h"

namespace {

// 12 bytes of position plus 8 of texture coordinate.
constexpr uint32_t kStride = 20;  // position and a texture coordinate

std::vector<uint8_t> Vertices(const std::vector<D3DXVECTOR3>& positions) {
  std::vector<uint8_t> bytes(positions.size() * kStride, 0x5A);
  for (size_t i = 0; i < positions.size(); ++i) std::memcpy(bytes.data() + i * kStride, &positions[i], 12);
  return bytes;
}

D3DXVECTOR3 Position(const std::vector<uint8_t>& bytes, size_t vertex) {
  D3DXVECTOR3 position;
  std::memcpy(&position, bytes.data() + vertex * kStride, 12);
  return position;
}

}  // namespace

// positions = Σ weight × (source position × skin matrix); vertices without influences keep what
// the target held.
TEST(SkinVerticesTest, PositionsAreTheWeightedSumOfTheSkinnedSourcePositions) {
  D3DXMATRIX raise, scale;
  D3DXMatrixTranslation(&raise, 0, 1, 0);
  D3DXMatrixScaling(&scale, 2, 2, 2);
  const std::vector<D3DXMATRIX> skin = {raise, scale};
  const std::vector<uint8_t> source = Vertices({{1, 0, 0}, {1, 1, 0}, {3, 3, 3}, {1, 1, 1}});
  std::vector<uint8_t> target = Vertices({{9, 9, 9}, {9, 9, 9}, {7, 7, 7}, {9, 9, 9}});
  const cSkinInfluences influences = {
      {{1.0f, 0}},
      {{0.5f, 0}, {0.5f, 1}},
      {},
      {{1.0f, 7}, {0.5f, 1}},  // a matrix that is not there counts for nothing
  };
  SkinPositions(target, source, kStride, influences, skin);
  ExpectVectorNear(Position(target, 0), {1, 1, 0});
  // Vertex 1 is 0.5 × (1, 2, 0) raised plus 0.5 × (2, 2, 0) scaled, which gives (1.5, 2, 0).
  ExpectVectorNear(Position(target, 1), {1.5f, 2.0f, 0});
  ExpectVectorNear(Position(target, 2), {7, 7, 7});
  // Matrix 7 is skipped, so only 0.5 × (2, 2, 2) = (1, 1, 1) remains.
  ExpectVectorNear(Position(target, 3), {1, 1, 1});
  EXPECT_EQ(target[12], 0x5A) << "only the position is written";
}

TEST(SkinVerticesTest, SkinsNoMoreVerticesThanEveryPartHolds) {
  const std::vector<D3DXMATRIX> skin(1);
  const std::vector<uint8_t> source = Vertices({{1, 1, 1}, {2, 2, 2}});
  std::vector<uint8_t> target = Vertices({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}});
  // There are three influence lists and three target vertices but only two source vertices, so
  // vertex 2 is left at (0, 0, 0).
  const cSkinInfluences influences(3, {{1.0f, 0}});
  SkinPositions(target, source, kStride, influences, skin);
  ExpectVectorNear(Position(target, 1), {2, 2, 2});
  ExpectVectorNear(Position(target, 2), {0, 0, 0});
  // With a stride of 8, no vertex has room for a 12-byte position, so nothing is written.
  SkinPositions(target, source, 8, influences, skin);  // a stride without room for a position
  ExpectVectorNear(Position(target, 2), {0, 0, 0});
}
