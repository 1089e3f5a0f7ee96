#pragma once
// The fixed-function stages of a Direct3D 9 device as GLSL: for the state a draw uses (vertex
// inputs, lighting, material sources, the texture-stage combiners, texture-coordinate sources
// and transforms) it generates a program once, caches it by a key of that state, and feeds it the
// transforms, texture factor, material, lights and textures. Row-vector matrices are uploaded as
// they are, so "M * v" in GLSL is the device's "v * M". Stages whose texture is missing sample
// opaque white.

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/render/cDeviceState.h"

class cVertexDeclaration;

class cFixedFunctionPipeline {
 public:
  cFixedFunctionPipeline();
  ~cFixedFunctionPipeline();
  cFixedFunctionPipeline(const cFixedFunctionPipeline&) = delete;
  cFixedFunctionPipeline& operator=(const cFixedFunctionPipeline&) = delete;

  // Binds the program, its uniforms, textures and samplers for one draw. False (logged once per
  // state) when the program does not build. GL thread only.
  bool Prepare(const cDeviceState& state, const cVertexDeclaration& vertex);

  size_t ProgramCount() const { return mPrograms.size(); }

 private:
  struct cProgram;

  cProgram* ProgramFor(const cDeviceState& state, const cVertexDeclaration& vertex);
  void SetUniforms(const cProgram& program, const cDeviceState& state) const;
  void BindTextures(const cDeviceState& state, uint32_t stageCount);

  std::unordered_map<std::string, cProgram*> mPrograms;
  std::array<uint32_t, kStageCount> mSamplers{};
};
