#pragma once
// Everything a Direct3D 9 device remembers between calls: render, texture-stage and sampler
// states, transforms, material and lights, bound textures and buffers, viewport and scissor
// rectangle. Reset puts back the values a new or reset device starts with.

#include <array>
#include <cstdint>
#include <memory>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"

class cTexture;
class cVertexBuffer;
class cIndexBuffer;
class cVertexDeclaration;

struct cDeviceState {
  static constexpr uint32_t kLightCount = 8;

  std::array<uint32_t, kRenderStateCount> renderStates{};
  std::array<std::array<uint32_t, kTextureStageStateCount>, kStageCount> stageStates{};
  std::array<std::array<uint32_t, kSamplerStateCount>, kStageCount> samplerStates{};

  D3DXMATRIX world, view, projection;
  std::array<D3DXMATRIX, kStageCount> textureMatrices;

  D3DMATERIAL9 material;
  std::array<D3DLIGHT9, kLightCount> lights;
  std::array<bool, kLightCount> lightEnabled{};

  std::array<std::shared_ptr<cTexture>, kStageCount> textures;
  std::shared_ptr<cVertexBuffer> streamSource;
  uint32_t streamOffset = 0, streamStride = 0;
  std::shared_ptr<cVertexDeclaration> declaration;
  uint32_t fvf = 0;
  std::shared_ptr<cIndexBuffer> indices;

  D3DVIEWPORT9 viewport;
  RECT scissorRect;

  // The starting values for a target of the given size.
  void Reset(uint32_t width, uint32_t height);
};
