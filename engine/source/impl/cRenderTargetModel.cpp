/*
 * Shows an off-screen render target on the model. BeginTarget binds a target, fills it and narrows
 * the viewport when a sub-viewport is set; EndTarget unbinds it, and ShowTarget draws it on the
 * mesh's first subset or on a fixed quad. The animation calls forward to the mesh's controller;
 * without a controller they do nothing or return zero or false. mSavedViewport is written by
 * BeginTarget and read back by ShowTarget, so the two must pair under the same sub-viewport
 * setting.
 */
#include "source/impl/cRenderTargetModel.h"

#include <algorithm>

#include "source/core/cAccessorProperty.h"
#include "source/directx/cDirectXTexture.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

namespace {

// The target's motions play alone, on one channel, fully weighted, without fades.
constexpr int32_t kMotionChannel = 0;

// Position then one texture coordinate, the layout kQuadFormat declares.
struct cQuadVertex {
  float x, y, z, u, v;
};

// The 1024 x 768 design screen, y upwards, the target's top row at the top.
constexpr cQuadVertex kDefaultQuad[] = {
    {0, 0, 0, 0, 1}, {0, 768, 0, 0, 0}, {1024, 768, 0, 1, 0}, {1024, 0, 0, 1, 1}};

constexpr uint32_t kQuadFormat = D3DFVF_XYZ | D3DFVF_TEX1;

}  // namespace

cRenderTargetModel::cRenderTargetModel() = default;

cRenderTargetModel::~cRenderTargetModel() = default;

float cRenderTargetModel::GetLength() { return Controller() != nullptr ? Controller()->GetCurrentLength() : 0.0f; }

float cRenderTargetModel::GetTime() { return Controller() != nullptr ? Controller()->GetTime() : 0.0f; }

// Only the name is set; the request's other fields keep their defaults, and the motion plays on
// channel 0.
void cRenderTargetModel::Play(const std::string& name) {
  if (Controller() == nullptr) return;
  cMotionPlayRequest request;
  request.name = name;
  Controller()->Play(kMotionChannel, request);
}

void cRenderTargetModel::SetLoop(const std::string& name, bool loop) {
  if (Controller() != nullptr) Controller()->SetLoopByName(name, loop);
}

void cRenderTargetModel::SetTime(float seconds) {
  if (Controller() != nullptr) Controller()->SetTime(seconds);
}

void cRenderTargetModel::Stop() {
  if (Controller() != nullptr) Controller()->Stop(kMotionChannel);
}

bool cRenderTargetModel::IsPlaying() { return Controller() != nullptr && Controller()->IsPlaying(); }

bool cRenderTargetModel::IsPlayingName(const std::string& name) {
  // IsPlaying runs first, so Controller() is known to be non-null before it is dereferenced.
  return IsPlaying() && Controller()->GetCurrentName() == name;
}

void cRenderTargetModel::Attach(cGameObject* owner) {
  cGraphicsModel::Attach(owner);
  owner->Properties().Install(
      "filter", MakeAccessorProperty<cRenderTargetModel, std::string>(this, &cRenderTargetModel::SetFilterProperty, nullptr));
}

// Always the empty string, whatever the controller plays; it is a function-local static, so the
// returned reference stays valid.
const std::string& cRenderTargetModel::GetCurrentName() {
  static const std::string kNone;
  return kNone;
}

bool cRenderTargetModel::IsLooping() { return Controller() != nullptr && Controller()->IsLooping(); }

// Advances only the mesh animation; drawing happens through the target calls.
void cRenderTargetModel::Update(float dt) { mMesh.UpdateAnimation(dt); }

void cRenderTargetModel::UpdateOwnerBounds() {
  if (mOwner != nullptr) mOwner->SetLocalBox(mMesh.GetBox());
}

void cRenderTargetModel::SetModel(const std::string& name) {
  mMesh.SetMesh(name);
  // Once filled, the quad buffer stays filled; a later name that finds a mesh still wins, because
  // ShowTarget checks HasMesh first.
  if (!HasMesh()) FillDefaultQuad();
  UpdateOwnerBounds();
}

void cRenderTargetModel::SetAnimSpeed(const std::string& name, float value) {
  if (Controller() != nullptr) Controller()->SetLengthByName(name, value);
}

void cRenderTargetModel::SetTextureOffset(float u, float v) { mMesh.SetTextureOffset(u, v); }

// Both a mesh and at least one subset are needed, since ShowTarget writes the texture into the
// first subset.
bool cRenderTargetModel::HasMesh() const { return mMesh.GetMesh() && !mMesh.GetSubsets().empty(); }

void cRenderTargetModel::FillDefaultQuad() {
  mDefaultQuad.SetFormat(int32_t(kQuadFormat));
  // Four vertices, drawn as two triangles through the device's quad index buffer.
  mDefaultQuad.SetData(kDefaultQuad, 4);
}

// The parsed filter is applied in ShowTarget only when the device's current filter is point
// sampling.
void cRenderTargetModel::SetFilterProperty(const std::string* text) { mFilter = cMeshModel::FilterFromText(*text); }

void cRenderTargetModel::SetTargetColour(float red, float green, float blue, float alpha) {
  mColour = {red, green, blue, alpha};
}

void cRenderTargetModel::SetSubViewport(int32_t x, int32_t y, int32_t width, int32_t height, float minZ, float maxZ) {
  mSubViewport = {x, y, width, height, minZ, maxZ};
}

void cRenderTargetModel::BeginTarget(D3DCOLOR fill, cDirectXTexture* target) {
  cDirectXGraphics& graphics = *GetGraphics();
  // Max blending is set before the target is bound and stays on until ShowTarget turns it off.
  graphics.SetSeparateAlphaBlend(true, D3DBLENDOP_MAX);
  if (target == nullptr) {
    graphics.PushRenderTarget();
  } else {
    graphics.SetRenderTarget(target);
  }
  cDirectXTexture* current = graphics.GetCurrentTarget();
  // With no current target nothing is filled, the viewport is untouched and mSavedViewport is not
  // written.
  if (current == nullptr) return;
  current->Fill(fill);
  ClearDepthStencil();
  if (!UsesSubViewport()) return;
  // Saved before narrowing so that ShowTarget can restore the full viewport.
  mSavedViewport = graphics.GetViewport();
  const RECT& image = current->GetImageRect();
  // Example: a width of 2000 on a target whose image is 1024 wide becomes 1024, and -5 becomes 1;
  // the upper bound is kept at least 1 so the clamp range is never inverted.
  mSubViewport.width = std::clamp(mSubViewport.width, 1, std::max<int32_t>(1, image.right));
  mSubViewport.height = std::clamp(mSubViewport.height, 1, std::max<int32_t>(1, image.bottom));
  graphics.SetViewport(mSubViewport.x, mSubViewport.y, mSubViewport.width, mSubViewport.height, mSubViewport.minZ,
                       mSubViewport.maxZ);
}

void cRenderTargetModel::EndTarget(cDirectXTexture* target) {
  if (target == nullptr) {
    ShowPoppedTarget();
    return;
  }
  // The texture stops being the render target before it is drawn onto the model.
  GetGraphics()->SetRenderTarget(nullptr);
  ShowTarget(target);
}

void cRenderTargetModel::ShowPoppedTarget() {
  if (cDirectXTexture* popped = GetGraphics()->PopRenderTarget()) ShowTarget(popped);
}

// With a sub-viewport the texture's image is the part drawn into, so its matrix maps the model's
// 0..1 onto that part alone.
void cRenderTargetModel::ShowTarget(cDirectXTexture* texture) {
  if (texture == nullptr) return;
  cDirectXGraphics& graphics = *GetGraphics();
  const bool subViewport = UsesSubViewport();
  const RECT image = texture->GetImageRect();
  if (subViewport) {
    // This is the clamped sub-viewport from BeginTarget. Example: a 1024 x 768 target drawn
    // through 512 x 384 reports 512 x 384 during the draw, and the copy taken above restores 1024
    // x 768 afterwards.
    const cDirectXGraphics::cViewport drawn = graphics.GetViewport();
    graphics.SetViewport(mSavedViewport.x, mSavedViewport.y, mSavedViewport.width, mSavedViewport.height,
                         mSavedViewport.minZ, mSavedViewport.maxZ);
    texture->SetImageSize(drawn.width, drawn.height);
  }
  // Undoes BeginTarget's max blending so the shown picture blends normally.
  graphics.SetSeparateAlphaBlend(false, D3DBLENDOP_ADD);
  if (mOwner != nullptr) graphics.SetWorld(mOwner->GetWorldMatrix());
  // A filter other than point that is already set is kept; only point sampling is replaced by the
  // model's filter.
  if (graphics.GetTextureFilter() == D3DTEXF_POINT) graphics.SetTextureFilter(mFilter);
  if (HasMesh()) {
    mMesh.GetSubsets().front().SetTexture(0, texture);
    mMesh.Draw(mColour);
  } else {
    DrawDefaultQuad(*texture);
  }
  if (subViewport) texture->SetImageSize(image.right, image.bottom);
}

// A model that was never given a name has no quad and shows nothing.
void cRenderTargetModel::DrawDefaultQuad(cDirectXTexture& texture) {
  // The count is 0 until SetModel has run and found no mesh.
  if (mDefaultQuad.GetCount() == 0) return;
  cDirectXGraphics& graphics = *GetGraphics();
  // The quad is always point-sampled with wrap addressing, whatever mFilter holds.
  graphics.SetTextureFilter(D3DTEXF_POINT);
  texture.BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  graphics.GetQuadIndexBuffer().Bind();
  mDefaultQuad.Bind();
  // Four vertices make two triangles, tinted by the model's colour.
  graphics.DrawIndexedColored(4, 2, {mColour.r, mColour.g, mColour.b, mColour.a});
}
