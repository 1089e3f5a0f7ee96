#pragma once
// The posteffect kind: while its effective alpha is above the draw gate, collecting it pushes a
// render target, so every entry drawn before its own goes into that texture; its own draw runs
// its chain over the texture and blends the result back by its alpha. Its subtree is collected
// with the scene's default camera.

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cPostEffectModel.h"

class cGamePostEffect : public cGameObject {
 public:
  // The model is the object's, with an empty chain.
  cGamePostEffect(const std::string& name, cGameObject* parent);
  ~cGamePostEffect() override;

  const char* TypeName() const override { return "posteffect"; }
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

  cPostEffectModel& GetPostEffectModel() { return mPostEffect; }

 private:
  cPostEffectModel mPostEffect;
};

// The device camera of the scene's default camera, or the given camera when it has none.
cCamera* DefaultSceneCamera(cCamera* camera);
