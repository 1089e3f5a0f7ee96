/*
 * Builds the clip camera at construction, seeded from the scene's default device camera when there
 * is one. At collection it copies the camera in force, sets this object's world box as its clip
 * box, and collects the visible children under it before restoring the caller's camera.
 */
#include "source/impl/cGameClipRect.h"

#include "source/directx/cCamera.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameScene.h"

cGameClipRect::cGameClipRect(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), mClipCamera(new cGameCamera(name, this)) {
  if (const cCamera* standard = GetGameScene()->GetDefaultDeviceCamera()) {
    mClipCamera->GetCamera().CopySettings(*standard);
  }
  mModel.Attach(this);
  SetModel(&mModel);
}

cGameClipRect::~cGameClipRect() {
  SetModel(nullptr);
  Collision().SetMesh(nullptr);
}

void cGameClipRect::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  if (mModel.HasLoadRequest()) mModel.LoadDeferred();
  cCamera& clipCamera = mClipCamera->GetCamera();
  // With no incoming camera the clip camera keeps its earlier settings: the default device
  // camera's at first, later the last camera copied.
  if (camera != nullptr) clipCamera.CopySettings(*camera);
  RefreshWorldBounds();
  const cAABB& bounds = GetWorldBox();
  clipCamera.SetClipBox(true, {{bounds.min.x, bounds.min.y, 0}, {bounds.max.x, bounds.max.y, 1.0f}});
  cCamera* const incoming = camera;
  camera = &clipCamera;
  for (size_t i = 0; i < GetChildren().size(); ++i) {
    cGameObject* child = GetChildren()[i];
    if (child->IsVisible()) child->CollectForDrawing(list, camera);
  }
  // Restored so that siblings after this clip rect collect under the caller's camera, not the clip
  // camera.
  camera = incoming;
}
