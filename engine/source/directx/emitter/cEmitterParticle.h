#pragma once
// One particle of an emitter, stored by value: its attributes, the random weights and alternative
// choices it drew at birth, and the square it is drawn as. An emitter's attribute record has the
// same shape; every particle is drawn with the sum of the record's attributes and its own.

#include <array>
#include <cstdint>

#include "platform/render/D3dxMath.h"
#include "source/core/cColor.h"
#include "source/directx/emitter/EmitterParams.h"

struct cParticleAttributes {
  D3DXVECTOR3 position;
  D3DXVECTOR3 velocity;
  D3DXVECTOR3 acceleration;
  // The spawn point; only a particle's own origin is used.
  D3DXVECTOR3 origin;
  float angle = 0;
  float angularVelocity = 0;
  float angularAcceleration = 0;
  // Full edge length of the particle's square.
  float size = 0;
  float accelerationFactor = 0;
  float lifetime = 0;
  float age = 0;
  cColor color;
};

// Position, packed ARGB colour and one set of texture coordinates: 24 bytes.
struct cEmitterVertex {
  float x = 0, y = 0, z = 0;
  uint32_t color = 0;
  float u = 0, v = 0;
};
static_assert(sizeof(cEmitterVertex) == 24);

// Position | diffuse colour | one set of 2-D texture coordinates.
constexpr int32_t kEmitterVertexFormat = 0x142;

struct cEmitterParticle {
  cParticleAttributes attributes;
  std::array<float, kRandomWeightCount> randomWeights{};
  // Per parameter, the alternative modifier this particle uses, -1 when the parameter has none.
  std::array<int32_t, kEmitterParamCount> alternativeChoice{};
  std::array<cEmitterVertex, 4> vertices{};
  // Distance along the camera's forward axis, the draw's sort key.
  float depth = 0;
};
