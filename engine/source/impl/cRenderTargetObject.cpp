/*
 * Runs the per-frame steps of an object that draws its subtree through a render target. The
 * constructor attaches the target model and makes it the object's model. CollectForDrawing adds
 * the object alone to the scene's list, except while mCollecting is set; DrawSubtree sets it only
 * around its own DrawList call, so that the children land in mOwnDrawList. Update records in
 * mTargetDepth how many targets the children pushed and pops them; PushTargetsAgain pushes that
 * many again before the subtree draws, and FinishSubtree and ShowTarget close the frame.
 */
#include "source/impl/cRenderTargetObject.h"

#include "source/directx/cCamera.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/impl/cGameScene.h"

cRenderTargetObject::cRenderTargetObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mOwnDrawList.reserve(kDrawListReserve);
  mTargetModel.Attach(this);
  SetModel(&mTargetModel);
}

// The own list goes before the model and the base.
cRenderTargetObject::~cRenderTargetObject() {
  mOwnDrawList = {};
  SetModel(nullptr);
}

void cRenderTargetObject::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  if (!mCollecting) {
    list.push_back({this, camera});
    return;
  }
  // The size is read again on each pass, and invisible children are skipped together with their
  // subtrees.
  for (size_t i = 0; i < GetChildren().size(); ++i) {
    cGameObject* child = GetChildren()[i];
    if (child->IsVisible()) child->CollectForDrawing(list, camera);
  }
}

void cRenderTargetObject::Update(float dt) {
  cDirectXGraphics& graphics = *GetGraphics();
  // The stack height is taken before the children update, so that only their pushes are counted.
  const int32_t depthBefore = graphics.GetRenderTargetTop();
  cGameObject::Update(dt);
  if (!IsDrawnThroughTarget()) return;
  // Refreshed so the effective colour reflects this frame. Example: an object at alpha 0.5 under a
  // white parent gives the model 0.5 and takes white itself, so the children draw at full strength
  // and the target is shown at 0.5 once.
  RefreshTransforms(this);
  const cColor& colour = GetEffectiveColor();
  mTargetModel.SetTargetColour(colour.r, colour.g, colour.b, colour.a);
  const cColor parentColour = GetParent() != nullptr ? GetParent()->GetEffectiveColor() : cColor{1, 1, 1, 1};
  SetColor(parentColour.r, parentColour.g, parentColour.b, parentColour.a);
  // Refreshed again so the children see the replaced colour.
  RefreshTransforms(this);
  mTargetDepth = graphics.GetRenderTargetTop() - depthBefore;
  // The loop pops exactly what the subtree pushed; a depth of zero or below pops nothing.
  for (int32_t i = 0; i < mTargetDepth; ++i) graphics.PopRenderTarget();
}

void cRenderTargetObject::PushTargetsAgain(D3DCOLOR fill) {
  cDirectXGraphics& graphics = *GetGraphics();
  // Each target the device returns is filled, so stale content from the previous frame is cleared.
  for (int32_t i = 0; i < mTargetDepth; ++i) graphics.PushRenderTarget()->Fill(fill);
}

void cRenderTargetObject::DrawSubtree(cCamera* camera) {
  mOwnDrawList.clear();
  mCollecting = true;
  GetGameScene()->DrawList(this, mOwnDrawList, camera);
  mCollecting = false;
}

void cRenderTargetObject::FinishSubtree(cCamera* camera) {
  cGameObject::Draw();
  // The camera is applied again only when the subtree left a different one current.
  if (camera != nullptr && GetGraphics()->GetCurrentCamera() != camera) camera->Apply();
}

void cRenderTargetObject::ShowTarget() {
  cDirectXGraphics& graphics = *GetGraphics();
  // The depth state is saved and then restored exactly as it was.
  const bool depth = graphics.GetZState();
  graphics.EnableZBuffer(false);
  mTargetModel.EndTarget(nullptr);
  graphics.EnableZBuffer(depth);
}
