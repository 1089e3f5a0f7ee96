#pragma once
// The target_object kind: merges the meshes of its subtree that draw with one texture (its
// `texture`) into one batch in its own space and draws them with one call; the other objects of
// the subtree are handed back to the scene and drawn as usual. Scenes use it for many small
// pieces cut from one texture sheet.
//
// Properties: `texture` (read once, when the object is loaded), `texture_update` (any non-empty
// text switches it on: the subset's texture offset goes into the vertices even without a texture
// animation) and `alpha_blend` (false draws the batch with blending off).

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cTargetBatch.h"

class cGameTargetObject : public cGameObject {
 public:
  cGameTargetObject(const std::string& name, cGameObject* parent);

  void OnLoaded() override;
  const char* TypeName() const override { return "target_object"; }
  // The batch at the object's world matrix, without depth test or writes.
  void Draw() override;
  // Enters itself in the scene's list, then collects and sorts its subtree into a list of its own
  // and batches it; what is not batched goes to the scene's list.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

  virtual void SetBatchTexture(const std::string& name);

  const cTargetBatch& GetBatch() const { return mBatch; }

 private:
  void SetTextureUpdateProperty(const std::string* text) { mBatch.SetTextureUpdate(!text->empty()); }

  cTargetBatch mBatch;
  cDrawList mDrawList;
  bool mAlphaBlend = true;
};
