#pragma once
// The camera_ex kind: a camera that follows its world matrix, rebuilds its view every frame and
// projects with its own `aspect`, followed by an extra projection matrix that a camera_screen
// parent sets to fit its picture into the screen rectangle.

#include "source/impl/cGameCamera.h"

class cGameCameraEx : public cGameCamera {
 public:
  cGameCameraEx(const std::string& name, cGameObject* parent);
  ~cGameCameraEx() override;

  const char* TypeName() const override { return "camera_ex"; }
  // Rebuilds a changed projection first.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;
  void Update(float dt) override;

  const D3DXMATRIX& GetExtraProjection() const { return mExtraProjection; }
  // Takes effect with the next rebuilt projection.
  void SetExtraProjection(const D3DXMATRIX& extra) { mExtraProjection = extra; }

 protected:
  // Perspective of fov and aspect, times the extra projection.
  void SetProjection() override;

 private:
  void RefreshProjection();

  D3DXMATRIX mExtraProjection;
};
