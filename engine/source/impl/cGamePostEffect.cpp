/*
 * Wires the member post-effect model in as the object's model, starts capture only above the alpha
 * gate, and collects the subtree under the scene's default device camera.
 */
#include "source/impl/cGamePostEffect.h"

#include "source/impl/cGameScene.h"

cGamePostEffect::cGamePostEffect(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  SetModel(&mPostEffect);
  mPostEffect.Attach(this);
}

cGamePostEffect::~cGamePostEffect() { SetModel(nullptr); }

void cGamePostEffect::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  if (GetEffectiveColor().a > kDrawAlphaGate) mPostEffect.BeginCapture();
  cCamera* sceneCamera = DefaultSceneCamera(camera);
  // Passed as a local, so the caller's camera is out of the base's reach.
  cGameObject::CollectForDrawing(list, sceneCamera);
}

cCamera* DefaultSceneCamera(cCamera* camera) {
  cCamera* device = GetGameScene()->GetDefaultDeviceCamera();
  return device != nullptr ? device : camera;
}
