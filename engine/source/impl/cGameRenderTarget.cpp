/*
 * Installs the render target's four properties over its fields and decides, each frame, whether
 * the subtree goes through the off-screen target or draws with the scene.
 */
#include "source/impl/cGameRenderTarget.h"

#include "source/core/cVariableProperty.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"

cGameRenderTarget::cGameRenderTarget(const std::string& name, cGameObject* parent) : cRenderTargetObject(name, parent) {
  SetSort(kSort);
  mProperties.Install("fill_color", cPropertyRef(new cUIntProperty(&mFillColour)));
  mProperties.Install("force", cPropertyRef(new cBoolProperty(&mForce)));
  mProperties.Install("clear_z", cPropertyRef(new cBoolProperty(&mClearZ)));
  mProperties.Install("auto_size", cPropertyRef(new cBoolProperty(&mAutoSize)));
}

cGameRenderTarget::~cGameRenderTarget() = default;

// Force only stands in for playback; mEnabled gates both cases.
bool cGameRenderTarget::IsActive() { return (TargetModel().IsPlaying() || mForce) && mEnabled; }

void cGameRenderTarget::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  if (!IsActive()) {
    // Inactive: the base collects the subtree into the scene's list, so the children draw with the
    // scene.
    cGameObject::CollectForDrawing(list, camera);
    return;
  }
  cRenderTargetObject::CollectForDrawing(list, camera);
}

void cGameRenderTarget::Draw() {
  if (!IsActive()) return;
  PushTargetsAgain(mFillColour);
  cDirectXGraphics& graphics = *GetGraphics();
  graphics.EnableScissor(false);
  cCamera* camera = graphics.GetCurrentCamera();
  TargetModel().BeginTarget(mFillColour, nullptr);
  // Clearing depth and stencil before and after keeps the subtree from testing against earlier
  // depth, and later draws from testing against the subtree's.
  if (mClearZ) ClearDepthStencil();
  DrawSubtree(camera);
  if (mClearZ) ClearDepthStencil();
  FinishSubtree(camera);
  ShowTarget();
}
