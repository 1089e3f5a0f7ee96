/*
 * Installs the batch's switches as properties and sets the batch texture from `texture` on load.
 * At collection time it enters itself in the scene's list ahead of what its subtree leaves
 * unbatched, so its Draw renders the merged batch.
 */
#include "source/impl/cGameTargetObject.h"

#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameScene.h"

cGameTargetObject::cGameTargetObject(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  cPropertyMap& properties = Properties();
  properties.Install("texture_update", MakeAccessorProperty<cGameTargetObject, std::string>(
                                           this, &cGameTargetObject::SetTextureUpdateProperty, nullptr));
  properties.Install("alpha_blend", cPropertyRef(new cBoolProperty(&mAlphaBlend)));
}

void cGameTargetObject::OnLoaded() { SetBatchTexture(GetString("texture")); }

void cGameTargetObject::SetBatchTexture(const std::string& name) { mBatch.Setup(name); }

void cGameTargetObject::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  list.push_back({this, camera});
  // The own list is reused each collection; clearing it keeps the last frame's entries out of the
  // new batch.
  mDrawList.clear();
  cGameObject::CollectForDrawing(mDrawList, camera);
  cGameScene::SortDrawList(mDrawList);
  mBatch.Build(mDrawList, list, GetInverseWorld());
}

void cGameTargetObject::Draw() {
  cDirectXGraphics& graphics = *GetGraphics();
  graphics.SetWorld(GetWorldMatrix());
  const bool depth = graphics.GetZState();
  // The depth state is read first and restored afterwards, so later draws keep whatever the scene
  // had.
  graphics.EnableZBuffer(false);
  if (!mAlphaBlend) graphics.EnableAlphaBlend(false);
  mBatch.Draw();
  if (!mAlphaBlend) graphics.EnableAlphaBlend(true);
  graphics.EnableZBuffer(depth);
}
