/*
 * Draws a particle effect built from a named emitter resource as textured quads. SetEmitter
 * rebuilds the effect and reapplies the stored shader name, so SetShader may come before or after
 * it. StepSimulation feeds the effect its emission position and the owner's colour. Draw then sets
 * the world matrix, binds the texture, copies each particle's four vertices into the effect's
 * buffer sorted by depth per emitter, and draws with the depth buffer off before restoring its
 * previous state.
 */
#include "source/impl/cEmitterModel.h"

#include <algorithm>
#include <cstring>

#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/shader/cDirectXShaderEffect.h"
#include "source/impl/cGameObject.h"
#include "source/resource/MissingResources.h"

namespace {

// Stage 0 holds the effect's texture, bound through the shader when one draws; without a texture
// it is emptied, so that nothing an earlier draw left there shows through.
void BindEffectTexture(const cDirectXTexture* texture, cDirectXShaderEffect* shader) {
  if (texture == nullptr) {
    GetDevice()->SetTexture(0, nullptr);
  } else if (shader != nullptr) {
    shader->SetTexture(0, texture, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  } else {
    texture->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  }
  // Stages above 0 are always unbound, so only the effect's texture reaches the draw.
  for (uint32_t stage = 1; stage < kStageCount; ++stage) UnbindTextureStage(stage);
}

uint32_t LiveParticles(const cEmitterEffect& effect) {
  size_t count = 0;
  for (const auto& emitter : effect.Emitters()) count += emitter->Particles().size();
  return uint32_t(count);
}

}  // namespace

cEmitterModel::cEmitterModel() = default;

cEmitterModel::~cEmitterModel() = default;

// An effect without a cycle has no length to stretch: its speed stays rather than becoming
// infinite.
void cEmitterModel::StretchSimulation(float value) {
  // Speed is the value over the longest duration: duration 2 and value 4 give speed 2.
  if (mEffect->MaxDuration() > 0) mEffect->SetSpeed(value / mEffect->MaxDuration());
}

void cEmitterModel::SetEmitter(const std::string& name) {
  // The old effect goes first, so an unknown emitter leaves the model drawing nothing.
  mEffect.reset();
  mEmitter.Assign(name);
  const cEmitterData* data = mEmitter ? mEmitter->GetEmitterData() : nullptr;
  if (data == nullptr) return;
  mEffect = std::make_unique<cEmitterEffect>(data);
  mEffect->SetLoop(data->Loop());
  SetShader(mShaderName);
}

void cEmitterModel::SetShader(const std::string& name) {
  mShaderName = name;
  if (mEffect == nullptr) return;
  cEffectResourceRef shader;
  // A missing shader is reported under the owner's name, which is empty when the model has no
  // owner.
  AssignOrReport(shader, name, "source\\impl\\cEmitterModel", "Effect", "fx",
                 "object " + (mOwner != nullptr ? mOwner->GetName() : std::string()));
  mEffect->SetEffect(shader.Get());
}

void cEmitterModel::SimulateOverParent(int levels) {
  mSimulateOverParent = true;
  mParentLevels = levels;
}

cGameObject* cEmitterModel::SimulationSpace() const {
  cGameObject* space = mOwner;
  if (!mSimulateOverParent) return space;
  // Climbs at most mParentLevels ancestors and stops at the root: two levels with only one parent
  // give that parent.
  for (int level = 0; level < mParentLevels && space->GetParent() != nullptr; ++level)
    space = space->GetParent();
  return space;
}

// The owner's world position, or its position in the simulation space's coordinates.
D3DXVECTOR3 cEmitterModel::EmissionPosition() const {
  const D3DXMATRIX& world = mOwner->GetWorldMatrix();
  if (!mSimulateOverParent) return {world._41, world._42, world._43};
  D3DXMATRIX inSpace;
  // Multiplying by the space's inverse world turns the owner's world position into coordinates
  // relative to that ancestor.
  D3DXMatrixMultiply(&inSpace, &world, &SimulationSpace()->GetInverseWorld());
  return {inSpace._41, inSpace._42, inSpace._43};
}

void cEmitterModel::StepSimulation(float dt) {
  mEffect->SetPosition(EmissionPosition());
  mEffect->Update(dt, mOwner->GetEffectiveColor());
}

cDirectXShaderEffect* cEmitterModel::ShaderPath() const {
  const cEffectResourceRef& shader = mEffect->Effect();
  return ShadersAvailable && shader ? shader->GetEffect() : nullptr;
}

void cEmitterModel::Draw() {
  if (mEffect == nullptr || !mEffect->IsPlaying() || mOwner == nullptr) return;
  cDirectXGraphics& graphics = *GetGraphics();
  // Particles simulated over a parent are in that ancestor's coordinates, so its world matrix
  // places them.
  if (mSimulateOverParent) mDrawMatrix = SimulationSpace()->GetWorldMatrix();
  graphics.SetWorld(mDrawMatrix);
  const uint32_t particles = LiveParticles(*mEffect);
  // The count is set before the early return, so an effect with no live particles records zero
  // vertices.
  mEffect->SetCount(particles * 4);
  if (particles == 0) return;
  cDirectXShaderEffect* shader = ShaderPath();
  const cTextureResourceRef& texture = mEffect->Texture();
  BindEffectTexture(texture ? texture->GetTexture() : nullptr, shader);
  // If the vertex buffer cannot be locked, the draw is skipped after the texture is bound.
  if (!FillVertices(particles)) return;
  mEffect->Bind();
  if (shader != nullptr) shader->SetColor({1, 1, 1, 1});

  const bool depth = graphics.GetZState();
  graphics.EnableZBuffer(false);
  if (shader != nullptr) shader->NextPass();
  graphics.DrawQuads(particles);
  if (shader != nullptr) shader->EndPass();
  graphics.EnableZBuffer(depth);
}

bool cEmitterModel::FillVertices(uint32_t particles) {
  auto* vertices = static_cast<cEmitterVertex*>(mEffect->Lock(0, particles * 4));
  if (vertices == nullptr) return false;
  std::vector<const cEmitterParticle*>& sorted = EmitterSortBuffer();
  for (const auto& emitter : mEffect->Emitters()) {
    sorted.clear();
    for (const cEmitterParticle& particle : emitter->Particles()) sorted.push_back(&particle);
    // The sort is per emitter: emitters keep their order, and particles of equal depth keep
    // theirs.
    std::stable_sort(sorted.begin(), sorted.end(), [](const cEmitterParticle* a, const cEmitterParticle* b) {
      return a->depth < b->depth;
    });
    for (const cEmitterParticle* particle : sorted) {
      // Each particle's whole vertex array is copied, and the pointer advances by its element
      // count.
      std::memcpy(vertices, particle->vertices.data(), sizeof(particle->vertices));
      vertices += particle->vertices.size();
    }
  }
  mEffect->Unlock();
  return true;
}
