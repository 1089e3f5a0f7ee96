/*
 * Wraps a compiled effect with the engine's parameter handles and the bracket that draws happen
 * in. Create compiles the bytes, and the constructor resolves every standard parameter and light
 * technique by name once. NextPass opens a bracket by uploading the global transforms and picking
 * a technique before beginning pass 0. EndPass commits and ends it. The pass counters show whether
 * a bracket is open, and OnLostDevice resets them.
 */
#include "source/directx/shader/cDirectXShaderEffect.h"

#include <algorithm>
#include <string>

#include "source/core/cLog.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXLight.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/shader/cEffectIncludeHandler.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\shader\\cDirectXShaderEffect";
constexpr const char* kLightTechniqueNames[] = {"RenderNoLight", "RenderLight1", "RenderLight2", "RenderLight3",
                                                "RenderLight4"};
constexpr const char* kTextureOffsetNames[] = {"g_TextureOffset0", "g_TextureOffset1", "g_TextureOffset2",
                                               "g_TextureOffset3"};

}  // namespace

std::unique_ptr<cDirectXShaderEffect> cDirectXShaderEffect::Create(cMemoryStream& bytes) {
  // Includes inside the effect are resolved by name against other fx resources.
  cEffectIncludeHandler include;
  std::unique_ptr<cEffect> effect;
  std::string messages;
  D3DXCreateEffect(GetDevice(), bytes.Data(), bytes.Size(), &include, &effect, &messages);
  // Logged at error level whenever any text came back, so the warnings of an effect that builds
  // appear too.
  if (!messages.empty()) LogAt(cLog::kError, kSourceFile, 79, "%s", messages.c_str());
  // A file that does not build leaves its resource without an effect, so its users keep to
  // their fixed-function paths.
  if (effect == nullptr) return nullptr;
  return std::unique_ptr<cDirectXShaderEffect>(new cDirectXShaderEffect(std::move(effect)));
}

cDirectXShaderEffect::cDirectXShaderEffect(std::unique_ptr<cEffect> effect) : mEffect(std::move(effect)) {
  // The technique current right after creation becomes the default. Light techniques are chosen
  // only while the base is still this one.
  mDefaultTechnique = mEffect->GetCurrentTechnique();
  ResolveStandardHandles();
  // Joins the device-object list so that OnLostDevice reaches it; the destructor removes it again.
  AddDeviceObject(this);
}

cDirectXShaderEffect::~cDirectXShaderEffect() { RemoveDeviceObject(this); }

void cDirectXShaderEffect::ResolveStandardHandles() {
  for (uint32_t stage = 0; stage < kTextureStageCount; ++stage) {
    // A name the effect lacks gives handle 0, which turns that parameter's setters into no-ops.
    mTextureOffsets[stage] = GetParameterByName(kTextureOffsetNames[stage]);
  }
  mColour = GetParameterByName("g_cColor");
  mWorld = GetParameterByName("g_mWorld");
  mView = GetParameterByName("g_mView");
  mProjection = GetParameterByName("g_mProj");
  mWorldViewProjection = GetParameterByName("g_mWorldViewProj");
  mViewProjection = GetParameterByName("g_mViewProj");
  mLightPositions = GetParameterByName("g_vLightPos");
  mLightColours = GetParameterByName("g_vLightColor");
  mBaseTechnique = mDefaultTechnique;
  for (int count = 0; count < kLightTechniqueCount; ++count) {
    // A missing technique stays 0 and is skipped when choosing by light count.
    mLightTechniques[count] = mEffect->GetTechniqueByName(kLightTechniqueNames[count]);
  }
  // Zero, so the first UploadShared sets whatever nonzero technique it picks.
  mAppliedTechnique = 0;
}

cEffectParameter cDirectXShaderEffect::GetParameterByName(const char* name) const {
  return {mEffect.get(), mEffect->GetParameterByName(0, name)};
}

void cDirectXShaderEffect::SetColor(const cColor& colour) {
  const float values[4] = {colour.r, colour.g, colour.b, colour.a};
  mColour.SetFloatArray(values, 4);
}

void cDirectXShaderEffect::SetTexture(uint32_t stage, const cDirectXTexture* texture, uint32_t addressU,
                                      uint32_t addressV) {
  if (texture == nullptr) return;
  texture->BindStage(stage, addressU, addressV);
  // Stages above 3 are bound but have no offset parameter to set.
  if (stage < kTextureStageCount) mTextureOffsets[stage].SetMatrix(texture->GetTextureMatrix());
}

void cDirectXShaderEffect::UploadShared() {
  mWorld.SetMatrix(World);
  mView.SetMatrix(View);
  mProjection.SetMatrix(Projection);
  mWorldViewProjection.SetMatrix(WorldViewProjection);
  mViewProjection.SetMatrix(ViewProjection);
  D3DXHANDLE technique = mBaseTechnique;
  // The graphics object is asked about lighting only while it is alive.
  const bool lighting = cDirectXGraphics::IsAlive() && GetGraphics()->IsLightingEnabled();
  if (mBaseTechnique == mDefaultTechnique && lighting) {
    // The technique of the most enabled lights the effect has, down to none.
    for (int count = std::min(cDirectXLight::GetEnabledCount(), cDirectXLight::kMaxLights); count >= 0; --count) {
      if (mLightTechniques[count] == 0) continue;
      if (count > 0) {
        mLightPositions.SetVectorArray(cDirectXLight::GetLightPositions(), uint32_t(count));
        mLightColours.SetVectorArray(cDirectXLight::GetLightColors(), uint32_t(count));
      }
      technique = mLightTechniques[count];
      break;
    }
  }
  // The technique is set only when it differs from the last one set.
  if (technique != mAppliedTechnique) {
    mEffect->SetTechnique(technique);
    mAppliedTechnique = technique;
  }
}

bool cDirectXShaderEffect::NextPass() {
  // A pass count of zero means no bracket is open, so the shared state is uploaded and Begin fills
  // in the technique's pass count.
  if (mPassCount == 0) {
    UploadShared();
    if (mEffect->Begin(&mPassCount, 0) != D3D_OK) return false;
    mPassIndex = 0;
  }
  if (mEffect->BeginPass(mPassIndex) != D3D_OK) {
    mEffect->CommitChanges();
    // The technique is ended too, so the next bracket can begin it again.
    mEffect->End();
    mPassCount = mPassIndex = 0;
    return false;
  }
  ++mPassIndex;
  return true;
}

bool cDirectXShaderEffect::EndPass() {
  // Pending parameter changes are committed before the technique ends. The counters are cleared so
  // the next NextPass begins a new bracket.
  mEffect->CommitChanges();
  mEffect->End();
  mPassCount = mPassIndex = 0;
  return false;
}

bool cDirectXShaderEffect::SetQuadBatch(std::span<const D3DXMATRIX> worldViewProjections) {
  // An effect that reads g_mWorld, or that lacks g_mWorldViewProj, cannot batch.
  if (!BatchesQuads()) return false;
  return mEffect->SetQuadBatch(mWorldViewProjection.Handle(), worldViewProjections.data(),
                               uint32_t(worldViewProjections.size())) == D3D_OK;
}

void cDirectXShaderEffect::OnLostDevice() {
  // Ends any open technique and clears the counters so that the next bracket begins afresh.
  mEffect->End();
  mPassCount = mPassIndex = 0;
}
