#pragma once
// The device-level camera: a projection, a view matrix, the frustum culling tests against, and an
// optional clip box whose picture on the screen becomes the scissor rectangle. Applying a camera
// gives the device its transforms, refreshes the shared transforms effects read, applies its
// scissor and depth switches and makes it the device's current camera. Main thread only.

#include "platform/render/D3dTypes.h"
#include "platform/render/D3dxMath.h"
#include "source/core/cAABB.h"
#include "source/core/cFrustum.h"
#include "source/core/cRay.h"
#include "source/directx/cDeviceObject.h"

class cCamera : public cDeviceObject {
 public:
  cCamera() = default;
  ~cCamera() override;

  // A screen coordinate truncated towards zero to a pixel; a NaN gives 0 and values beyond the
  // int range are held inside it.
  static int32_t TruncateToPixel(float value);

  // The view becomes the inverse of the camera's world matrix.
  void SetView(const D3DXMATRIX& cameraWorld);
  void SetPerspective(float fovY, float aspect, float zNear, float zFar);
  // y grows upwards from top: the projection's bottom edge is top, its top edge top + height.
  void SetOrtho(float left, float top, float width, float height, float zNear, float zFar);
  // A projection built elsewhere (a perspective with an extra matrix laid over it).
  void SetProjection(const D3DXMATRIX& projection);
  // Takes every setting of the other camera: projection, view, frustum, clip box, scissor and
  // depth switches and far plane. The device-object entry stays this camera's own.
  void CopySettings(const cCamera& other);

  void Apply();

  // The ray from the near-plane point under a back-buffer pixel (z 0) towards the far plane; the
  // direction reaches the far plane and is not normalised.
  cRay Unproject(const D3DXVECTOR3& point, const D3DXMATRIX& world) const;

  // Scissoring to the box's picture, or none: the box is kept either way.
  void SetClipBox(bool enable, const cAABB& box);
  void SetClipBox(const cAABB& box) { mClipBox = box; }
  void SetScissorRect(const RECT& rect) { mScissorRect = rect; }
  void SetScissorEnabled(bool enabled) { mScissorEnabled = enabled; }
  void SetScissorFromClipBox(bool fromClipBox) { mScissorFromClipBox = fromClipBox; }
  // While apply depth is set, every Apply switches the depth buffer to the depth value.
  void SetDepthValue(bool depth) { mDepthValue = depth; }
  void SetApplyDepth(bool apply) { mApplyDepth = apply; }

  const D3DXMATRIX& GetProjection() const { return mProjection; }
  const D3DXMATRIX& GetView() const { return mView; }
  const cFrustum& GetFrustum() const { return mFrustum; }
  const cAABB& GetClipBox() const { return mClipBox; }
  const RECT& GetScissorRect() const { return mScissorRect; }
  bool IsScissorEnabled() const { return mScissorEnabled; }
  bool IsScissorFromClipBox() const { return mScissorFromClipBox; }
  bool GetDepthValue() const { return mDepthValue; }
  bool IsApplyDepth() const { return mApplyDepth; }
  float GetFar() const { return mFar; }

 private:
  void UpdateFrustum();
  void ScissorFromClipBox();

  D3DXMATRIX mProjection;
  D3DXMATRIX mView;
  cFrustum mFrustum;
  cAABB mClipBox;
  RECT mScissorRect;
  bool mScissorEnabled = false;
  bool mScissorFromClipBox = false;
  bool mDepthValue = true;
  bool mApplyDepth = false;
  float mFar = 0;
};
