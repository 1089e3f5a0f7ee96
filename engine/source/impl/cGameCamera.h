#pragma once
// The camera kind: a device camera placed by the object's transform (view = offset x local
// matrix) with a perspective projection of `fov`, `znear` and `zfar` over the design screen's
// proportions, or, with `ortho`, every setting of the scene's default camera. Everything collected
// after a camera object draws with its device camera until another camera object changes it, and
// the input pass takes the pick ray from the camera visited last. The scene's default camera is a
// camera object.
//
// Properties: `fov`, `znear`, `zfar`, `aspect` (used by camera_ex only), `ortho` and `offset`
// (twelve numbers, four rows of three). A change rebuilds the projection at the next update.

#include "platform/render/D3dxMath.h"
#include "source/directx/cCamera.h"
#include "source/impl/cGameObject.h"

class cGameCamera : public cGameObject {
 public:
  static constexpr float kDefaultAspect = 4.0f / 3.0f;
  static constexpr float kDefaultFov = 1.5707964f;
  static constexpr float kDefaultNear = 1.0f;
  static constexpr float kDefaultFar = 1000.0f;

  cGameCamera(const std::string& name, cGameObject* parent);
  ~cGameCamera() override;

  // Refreshes the transforms of the tree the camera is in, sets the view and moves the camera to
  // the front of its siblings, so they are collected after it.
  void OnLoaded() override;
  // The scene's pick ray under the cursor, through this camera.
  void PrepareInput() override;
  const char* TypeName() const override { return "camera"; }
  // Makes the device camera the one in force, for the children and for what follows.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;
  // Rebuilds the projection when a property changed, and the view when it did or while a motion
  // played.
  void Update(float dt) override;

  // As the aspect property sets it: the projection is rebuilt at its next use.
  void SetAspect(float aspect) { SetDirty(mAspect, aspect); }

  cCamera& GetCamera() { return mCamera; }
  cCamera* GetDeviceCamera() override { return &mCamera; }
  const D3DXMATRIX& GetOffset() const { return mOffset; }
  float GetAspect() const { return mAspect; }
  float GetFov() const { return mFov; }
  bool IsProjectionDirty() const { return mProjectionDirty; }


 protected:
  // Builds the view from the world matrix instead of the local one (camera_ex).
  void SetUseWorld(bool useWorld) { mUseWorld = useWorld; }
  void SetView();
  // With ortho, the default camera's settings; true when they were taken.
  bool CopyDefaultCamera();
  // The projection of the camera kind.
  virtual void SetProjection();
  void ClearProjectionDirty() { mProjectionDirty = false; }

 private:
  void SetFovProperty(const float* value) { SetDirty(mFov, *value); }
  void SetNearProperty(const float* value) { SetDirty(mNear, *value); }
  void SetFarProperty(const float* value) { SetDirty(mFar, *value); }
  void SetAspectProperty(const float* value) { SetDirty(mAspect, *value); }
  void SetOrthoProperty(const bool* value) {
    mOrtho = *value;
    mProjectionDirty = true;
  }
  void SetDirty(float& field, float value) {
    field = value;
    mProjectionDirty = true;
  }

  cCamera mCamera;
  D3DXMATRIX mOffset;

 protected:
  float mAspect = kDefaultAspect;
  float mFov = kDefaultFov;
  float mNear = kDefaultNear;
  float mFar = kDefaultFar;

 private:
  bool mUseWorld = false;
  bool mProjectionDirty = false;
  bool mOrtho = false;
};
