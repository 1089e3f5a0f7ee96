/*
 * Writes weighted, matrix-transformed positions from an unskinned source range into a target range
 * of the same stride, vertex by vertex.
 */
#include "source/directx/mesh/SkinVertices.h"

#include <algorithm>
#include <cstring>

void SkinPositions(std::span<uint8_t> target, std::span<const uint8_t> source, uint32_t stride,
                   const cSkinInfluences& influences, std::span<const D3DXMATRIX> skin) {
  if (stride < sizeof(D3DXVECTOR3)) return;
  const size_t count = std::min({target.size() / stride, source.size() / stride, influences.size()});
  for (size_t j = 0; j < count; ++j) {
    // A vertex without influences is not written, so it keeps whatever position the target already
    // holds.
    if (influences[j].empty()) continue;
    D3DXVECTOR3 position;
    std::memcpy(&position, source.data() + j * stride, sizeof position);
    D3DXVECTOR3 skinned;
    for (const cSkinInfluence& influence : influences[j]) {
      if (influence.matrix >= skin.size()) continue;
      D3DXVECTOR4 moved;
      // D3DXVec3Transform takes the position as a point with w = 1 and gives a four-component
      // result; only x, y and z are summed, with no divide by w.
      D3DXVec3Transform(&moved, &position, &skin[influence.matrix]);
      skinned.x += influence.weight * moved.x;
      skinned.y += influence.weight * moved.y;
      skinned.z += influence.weight * moved.z;
    }
    std::memcpy(target.data() + j * stride, &skinned, sizeof skinned);
  }
}
