#pragma once
// Skinning vertex positions on the CPU, over plain byte ranges so the arithmetic runs without a
// device.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/D3dxMath.h"

// One bone's pull on a vertex: its weight and the skin matrix it follows.
struct cSkinInfluence {
  float weight = 0;
  uint32_t matrix = 0;
};

// The influences of every vertex of a mesh, vertex by vertex.
using cSkinInfluences = std::vector<std::vector<cSkinInfluence>>;

// Each vertex with influences gets as its position (its first three floats) the sum over them of
// weight × (the source position transformed as a point by the skin matrix); the other bytes of
// the vertex, and vertices without influences, keep their values. As many vertices as both
// ranges and the influence lists hold; influences naming a matrix that is not there are skipped.
void SkinPositions(std::span<uint8_t> target, std::span<const uint8_t> source, uint32_t stride,
                   const cSkinInfluences& influences, std::span<const D3DXMATRIX> skin);
