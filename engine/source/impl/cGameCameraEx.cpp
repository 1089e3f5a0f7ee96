/*
 * A camera that views from its world matrix on every update. It rebuilds a dirty projection both
 * at update and at collection, so an aspect set between the two still takes effect before drawing.
 */
#include "source/impl/cGameCameraEx.h"

cGameCameraEx::cGameCameraEx(const std::string& name, cGameObject* parent) : cGameCamera(name, parent) {
  SetUseWorld(true);
}

cGameCameraEx::~cGameCameraEx() = default;

void cGameCameraEx::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  RefreshProjection();
  cGameCamera::CollectForDrawing(list, camera);
}

void cGameCameraEx::Update(float dt) {
  // Skips cGameCamera::Update, which rebuilds only while a motion plays; here the view is set
  // every frame instead.
  cGameObject::Update(dt);
  RefreshProjection();
  SetView();
}

void cGameCameraEx::RefreshProjection() {
  if (!IsProjectionDirty()) return;
  ClearProjectionDirty();
  SetProjection();
}

void cGameCameraEx::SetProjection() {
  if (CopyDefaultCamera()) return;
  cCamera& camera = GetCamera();
  camera.SetPerspective(mFov, mAspect, mNear, mFar);
  D3DXMATRIX projection;
  // The extra matrix comes after the perspective, so it scales and moves the camera's clip-space
  // picture.
  D3DXMatrixMultiply(&projection, &camera.GetProjection(), &mExtraProjection);
  camera.SetProjection(projection);
}
