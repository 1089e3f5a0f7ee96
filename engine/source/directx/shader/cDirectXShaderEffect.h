#pragma once
// The engine's contract over one effect: the parameters it fills by name (world, view and
// projection matrices, colour, texture offsets, light arrays), five techniques chosen by the
// number of enabled lights, and the pass bracket every user draws inside:
//
//   effect->NextPass();  draw (or the draws of one batch);  effect->EndPass();
//
// Each bracket uploads the shared transforms, picks the technique and draws once with its pass 0;
// EndPass closes the pass and the technique and answers false, so a loop that keeps beginning
// passes while EndPass answers true draws once. Users that ignore NextPass's answer draw anyway,
// without effect state when it was false.
//
// Effects are made on the threads that load them; brackets run on the main thread.

#include <array>
#include <memory>
#include <span>

#include "source/core/cColor.h"
#include "source/directx/cDeviceObject.h"
#include "source/directx/shader/cEffectParameter.h"

class cDirectXTexture;
class cMemoryStream;

class cDirectXShaderEffect : public cDeviceObject {
 public:
  static constexpr int kLightTechniqueCount = 5;
  static constexpr uint32_t kTextureStageCount = 4;

  // The effect of the file's bytes, on the device-object list. A file that does not build gives
  // none; its compiler messages are logged (as are the warnings of one that builds).
  static std::unique_ptr<cDirectXShaderEffect> Create(cMemoryStream& bytes);
  ~cDirectXShaderEffect() override;

  cEffectParameter GetParameterByName(const char* name) const;
  // "g_cColor" = r, g, b, a.
  void SetColor(const cColor& colour);
  // Binds the texture to the stage (0 to 3) and sets the stage's "g_TextureOffset" matrix when
  // the effect has it; a null texture changes nothing.
  void SetTexture(uint32_t stage, const cDirectXTexture* texture, uint32_t addressU, uint32_t addressV);

  // Begins the bracket's pass; false when the effect cannot begin it (the draw then has no
  // effect state).
  bool NextPass();
  // Ends the bracket; always false, since each bracket draws one pass.
  bool EndPass();

  // Whether quads of this effect may share a draw: the only transform it reads per object is
  // "g_mWorldViewProj".
  bool BatchesQuads() const { return mWorldViewProjection.Exists() && !mWorld.Exists(); }
  // Inside a bracket: quad k of the next draw (its vertices 4k to 4k + 3) takes matrix k as its
  // "g_mWorldViewProj". False when the effect cannot draw them so; EndPass ends the batch.
  bool SetQuadBatch(std::span<const D3DXMATRIX> worldViewProjections);

  void OnLostDevice() override;

  cEffect& GetEffect() const { return *mEffect; }
  D3DXHANDLE GetDefaultTechnique() const { return mDefaultTechnique; }
  D3DXHANDLE GetAppliedTechnique() const { return mAppliedTechnique; }

 private:
  explicit cDirectXShaderEffect(std::unique_ptr<cEffect> effect);
  void ResolveStandardHandles();
  // The shared transforms and the technique (with the light arrays it needs), once per bracket.
  void UploadShared();

  std::unique_ptr<cEffect> mEffect;
  uint32_t mPassCount = 0;
  uint32_t mPassIndex = 0;
  D3DXHANDLE mDefaultTechnique = 0;
  D3DXHANDLE mBaseTechnique = 0;
  D3DXHANDLE mAppliedTechnique = 0;
  std::array<D3DXHANDLE, kLightTechniqueCount> mLightTechniques{};
  std::array<cEffectParameter, kTextureStageCount> mTextureOffsets;
  cEffectParameter mWorld, mView, mProjection, mWorldViewProjection, mViewProjection;
  cEffectParameter mColour;
  cEffectParameter mLightPositions, mLightColours;
};
