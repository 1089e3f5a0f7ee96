#pragma once
// The fixed-function stages of a Direct3D 9 device as GLSL: for the state a draw uses (vertex
// inputs, lighting, material sources, the texture-stage combiners, texture-coordinate sources
// and transforms) it generates a program once, caches it by a key of that state packed into a
// few integers, and feeds it the transforms, texture factor, material, lights and textures.
// Row-vector matrices are uploaded as they are, so "M * v" in GLSL is the device's "v * M".
// Stages whose texture is missing sample opaque white.
//
// Each program remembers the uniform values it was given, so a draw uploads only what changed
// since the last draw; each set of sampler parameters has a sampler object of its own, so a draw
// only binds it.

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "platform/render/cDeviceState.h"

class cGlStateCache;
class cVertexDeclaration;

class cFixedFunctionPipeline {
 public:
  // The state a program is generated from: one word of vertex inputs and lighting, one per stage.
  struct cProgramKey {
    std::array<uint64_t, 1 + kStageCount> words{};
    bool operator==(const cProgramKey&) const = default;
  };

  cFixedFunctionPipeline();
  ~cFixedFunctionPipeline();
  cFixedFunctionPipeline(const cFixedFunctionPipeline&) = delete;
  cFixedFunctionPipeline& operator=(const cFixedFunctionPipeline&) = delete;

  // Binds the program, its uniforms, textures and samplers for one draw. False (logged once per
  // state) when the program does not build. GL thread only.
  bool Prepare(const cDeviceState& state, const cVertexDeclaration& vertex, cGlStateCache& gl);
  // Forgets the uploaded uniforms, for code that called GL itself.
  void ForgetGlState();
  // Binds the textures of the first stages with their sampler parameters. GL thread only.
  void BindTextures(const cDeviceState& state, uint32_t stageCount, cGlStateCache& gl);

  // The clip-space shift that puts pixel centres where a Direct3D 9 device has them.
  static std::array<float, 2> PixelCentreOffset(const D3DVIEWPORT9& viewport);

  size_t ProgramCount() const { return mPrograms.size(); }

 private:
  struct cProgram;
  struct cKeyHash {
    size_t operator()(const cProgramKey& key) const;
  };
  // The sampler parameters as GL values: min and mag filter, wrap s and t, anisotropy.
  using tSamplerParameters = std::array<int32_t, 5>;

  cProgram* ProgramFor(const cDeviceState& state, const cVertexDeclaration& vertex, cGlStateCache& gl);
  void SetUniforms(cProgram& program, const cDeviceState& state) const;
  void SetLighting(cProgram& program, const cDeviceState& state) const;
  // The sampler object of the parameters, made the first time.
  uint32_t SamplerFor(const tSamplerParameters& parameters);

  std::unordered_map<cProgramKey, cProgram*, cKeyHash> mPrograms;
  // The program of the last draw, found again without a look-up while its key holds.
  cProgramKey mCurrentKey;
  cProgram* mCurrent = nullptr;
  bool mHasCurrent = false;
  std::map<tSamplerParameters, uint32_t> mSamplers;
};
