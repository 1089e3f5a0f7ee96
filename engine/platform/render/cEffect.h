#pragma once
// The D3DX effect over GLSL: an effect container (cEffectSource) whose passes are GLSL programs.
//
// D3DXCreateEffect reads the container and checks every pass's program without GL (GlslCheck),
// so it runs on any thread and a file that does not build gives no effect, only messages.
// Parameters are the programs' active float, vector and matrix uniforms, found by name;
// techniques are found by name, and the current one after creation is the first in the file.
// Begin, BeginPass, EndPass and End run on the GL thread: the first BeginPass of a pass compiles
// its program with GL, and while a pass is begun the device draws with its program (the stage
// textures of units 0-3 feed the samplers g_Texture0 to g_Texture3). Values set on the effect
// reach the program at the next draw, whether set before BeginPass, before CommitChanges or
// between draws of one pass.
//
// Every block is compiled behind one prelude: the version line, the samplers, the helper
// TexTransform (uv, m) = (m * vec4 (uv, 1, 0)).xy (the device's (u, v, 1, 0) x m) and, for vertex
// blocks, the inputs at the layer's attribute slots (aPosition, aNormal, aDiffuse, aTexCoord0-7,
// aBlendWeights, aBlendIndices). Matrices arrive as the device's row-vector matrices, so GLSL
// writes M * v for the device's v * M; clip depth runs 0..1 and clip y points down the target.
// After a vertex block's main the layer moves the vertex by the device's pixel-centre shift, as
// the fixed-function stage does.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "platform/render/cProgramDraw.h"

class cEffectInclude;
class cRenderDevice;

// A parameter or technique of one effect; 0 is none.
using D3DXHANDLE = uint32_t;

class cEffect final : public cProgramDraw {
 public:
  ~cEffect();
  cEffect(const cEffect&) = delete;
  cEffect& operator=(const cEffect&) = delete;

  // Parameters have no members here: a parent other than 0 finds nothing.
  D3DXHANDLE GetParameterByName(D3DXHANDLE parent, std::string_view name) const;
  D3DXHANDLE GetTechniqueByName(std::string_view name) const;
  D3DXHANDLE GetCurrentTechnique() const { return TechniqueHandle(mCurrentTechnique); }
  // Refused while the effect is begun.
  HRESULT SetTechnique(D3DXHANDLE technique);

  // Begins the current technique and gives its pass count (0 for a technique without passes).
  HRESULT Begin(uint32_t* passes, uint32_t flags);
  // Refused off the GL thread, outside Begin/End, while a pass is open, past the pass count, and
  // for a pass whose program GL does not build (logged once).
  HRESULT BeginPass(uint32_t pass);
  // Values reach the program at every draw anyway; this only keeps the D3DX call sequence.
  HRESULT CommitChanges() { return D3D_OK; }
  HRESULT EndPass();
  // Ends an open pass too.
  HRESULT End();

  // Setters copy as much as the parameter holds. Matrices: a float4x4 takes the matrix; smaller
  // ones its upper-left part. Vectors: each element takes up to four components. Float arrays
  // fill the parameter's floats in order, packed by its type (a vec2[5] takes 10 floats).
  HRESULT SetMatrix(D3DXHANDLE parameter, const D3DXMATRIX* matrix);
  // Element i of a matrix array takes matrix i, as SetMatrix would; elements past count keep theirs.
  HRESULT SetMatrixArray(D3DXHANDLE parameter, const D3DXMATRIX* matrices, uint32_t count);
  HRESULT SetVector(D3DXHANDLE parameter, const D3DXVECTOR4* vector);
  HRESULT SetVectorArray(D3DXHANDLE parameter, const D3DXVECTOR4* vectors, uint32_t count);
  HRESULT SetFloat(D3DXHANDLE parameter, float value);
  HRESULT SetFloatArray(D3DXHANDLE parameter, const float* values, uint32_t count);

  // Quads drawn with the open pass while a batch is set take a matrix each for the parameter (a
  // lone float4x4): vertices 4k to 4k + 3 of the draw take matrices[k]. The pass draws them with
  // a build of its program for batches of that size, in which the parameter is an array read per
  // vertex, so each vertex meets the same product of the same values as when its quad is drawn
  // alone. Refused (nothing set) beyond QuadBatchCapacity, for another parameter type, or when
  // that program does not build. EndPass and an empty batch return to the single matrix.
  HRESULT SetQuadBatch(D3DXHANDLE parameter, const D3DXMATRIX* matrices, uint32_t count);
  // The most quads one batch takes: what the driver's vertex uniforms hold, at most 256.
  static uint32_t QuadBatchCapacity();

  // The parameter's floats as set so far (empty for no parameter), for tests and tools.
  std::vector<float> GetFloats(D3DXHANDLE parameter) const;
  bool IsPassBegun() const { return mOpenPass.has_value(); }

  bool PrepareDraw(const cDeviceState& state, cGlStateCache& gl) override;
  // A quad batch's build picks each quad's matrix by its vertices' numbers.
  bool ReadsVertexNumbers() const override { return mQuadBuild != nullptr; }

 private:
  friend HRESULT D3DXCreateEffect(cRenderDevice*, const void*, uint32_t, cEffectInclude*, std::unique_ptr<cEffect>*,
                                  std::string*);
  struct cParameter;
  struct cProgram;
  struct cTechnique;

  explicit cEffect(cRenderDevice* device);
  bool Build(std::string_view text, cEffectInclude* include, std::string& messages);
  bool AddParameters(const cProgram& program, std::string& messages);
  cParameter* Parameter(D3DXHANDLE handle);
  const cParameter* Parameter(D3DXHANDLE handle) const;
  void Changed(cParameter& parameter, bool changed);
  static D3DXHANDLE TechniqueHandle(std::optional<size_t> index);
  bool BuildGlProgram(cProgram& program);
  void Upload(cProgram& program);
  cProgram* QuadProgram(cProgram& program, D3DXHANDLE handle, uint32_t count);
  void UploadQuadBatch(cProgram& program);

  cRenderDevice* mDevice;
  std::vector<cParameter> mParameters;
  std::vector<cProgram> mPrograms;
  std::vector<cTechnique> mTechniques;
  std::optional<size_t> mCurrentTechnique;
  std::optional<size_t> mBegunTechnique;
  // The program of the open pass.
  std::optional<size_t> mOpenPass;
  // Counts value changes, so a draw whose program has seen them all uploads nothing.
  uint64_t mChanges = 1;
  // The open pass's batch: the build that draws it (null for no batch) and its matrices,
  // GLSL-ordered.
  cProgram* mQuadBuild = nullptr;
  std::vector<float> mQuadMatrices;
  uint64_t mQuadVersion = 0;
};

// Reads and checks the container; the device is the one its passes will draw on (null: they
// cannot be begun). D3D_OK with an effect, or E_FAIL and none. The messages (errors, and warnings
// of an effect that builds) go to messages, empty when there are none.
HRESULT D3DXCreateEffect(cRenderDevice* device, const void* data, uint32_t length, cEffectInclude* include,
                         std::unique_ptr<cEffect>* effect, std::string* messages);
