#include "source/directx/cCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"

namespace {

// Screen fractions of a world point: x 0..1 from the left edge, y 0..1 from the top edge.
D3DXVECTOR2 ScreenFraction(const D3DXVECTOR3& point, const D3DXMATRIX& viewProjection) {
  D3DXVECTOR4 clip;
  D3DXVec3Transform(&clip, &point, &viewProjection);
  return {clip.x / clip.w * 0.5f + 0.5f, 0.5f - clip.y / clip.w * 0.5f};
}

}  // namespace

// A corner on the camera's plane divides by a w of 0 and one just beside it lands far outside any
// target: such values are held inside the int range, which the scissor clamp then pulls to the
// target's edge.
int32_t cCamera::TruncateToPixel(float value) {
  constexpr float kLimit = 1 << 30;
  if (std::isnan(value)) return 0;
  return int32_t(std::clamp(value, -kLimit, kLimit));
}

// A camera made later at the same address must not pass for the one applied.
cCamera::~cCamera() {
  if (cDirectXGraphics::IsAlive() && GetGraphics()->GetCurrentCamera() == this) GetGraphics()->SetCurrentCamera(nullptr);
}

void cCamera::SetView(const D3DXMATRIX& cameraWorld) {
  D3DXMatrixInverse(&mView, nullptr, &cameraWorld);
  UpdateFrustum();
}

void cCamera::SetPerspective(float fovY, float aspect, float zNear, float zFar) {
  D3DXMatrixPerspectiveFovLH(&mProjection, fovY, aspect, zNear, zFar);
  UpdateFrustum();
  mFar = zFar;
}

void cCamera::SetOrtho(float left, float top, float width, float height, float zNear, float zFar) {
  D3DXMatrixOrthoOffCenterLH(&mProjection, left, left + width, top, top + height, zNear, zFar);
  UpdateFrustum();
  mFar = zFar;
}

void cCamera::SetProjection(const D3DXMATRIX& projection) {
  mProjection = projection;
  UpdateFrustum();
}

void cCamera::CopySettings(const cCamera& other) {
  if (&other == this) return;
  mProjection = other.mProjection;
  mView = other.mView;
  mFrustum = other.mFrustum;
  mClipBox = other.mClipBox;
  mScissorRect = other.mScissorRect;
  mScissorEnabled = other.mScissorEnabled;
  mScissorFromClipBox = other.mScissorFromClipBox;
  mDepthValue = other.mDepthValue;
  mApplyDepth = other.mApplyDepth;
  mFar = other.mFar;
}

void cCamera::UpdateFrustum() {
  D3DXMATRIX viewProjection;
  D3DXMatrixMultiply(&viewProjection, &mView, &mProjection);
  mFrustum.SetFromMatrix(viewProjection);
}

void cCamera::SetClipBox(bool enable, const cAABB& box) {
  mClipBox = box;
  mScissorEnabled = mScissorFromClipBox = enable;
}

void cCamera::Apply() {
  cDirectXGraphics& graphics = *GetGraphics();
  View = mView;
  Projection = mProjection;
  GetDevice()->SetTransform(D3DTS_VIEW, mView);
  GetDevice()->SetTransform(D3DTS_PROJECTION, mProjection);
  D3DXMatrixMultiply(&ViewProjection, &mView, &mProjection);
  D3DXMatrixMultiply(&WorldViewProjection, &World, &ViewProjection);
  graphics.EnableScissor(mScissorEnabled);
  if (mScissorEnabled) {
    if (mScissorFromClipBox) ScissorFromClipBox();
    graphics.SetScissorRect(mScissorRect.left, mScissorRect.top, mScissorRect.right, mScissorRect.bottom);
  }
  if (mApplyDepth) graphics.EnableZBuffer(mDepthValue);
  graphics.SetCurrentCamera(this);
}

// The rectangle spanned by the pictures of the box's two extreme corners, in the viewport as it
// was last set.
void cCamera::ScissorFromClipBox() {
  D3DXMATRIX viewProjection;
  D3DXMatrixMultiply(&viewProjection, &mView, &mProjection);
  const D3DXVECTOR2 a = ScreenFraction(mClipBox.min, viewProjection);
  const D3DXVECTOR2 b = ScreenFraction(mClipBox.max, viewProjection);
  const cDirectXGraphics::cViewport& viewport = GetGraphics()->GetViewport();
  const float x0 = float(viewport.x), y0 = float(viewport.y);
  const float width = float(viewport.width), height = float(viewport.height);
  mScissorRect.left = TruncateToPixel(x0 + width * std::min(a.x, b.x));
  mScissorRect.top = TruncateToPixel(y0 + height * std::min(a.y, b.y));
  mScissorRect.right = TruncateToPixel(x0 + width * std::max(a.x, b.x));
  mScissorRect.bottom = TruncateToPixel(y0 + height * std::max(a.y, b.y));
}

cRay cCamera::Unproject(const D3DXVECTOR3& point, const D3DXMATRIX& world) const {
  const D3DXVECTOR3 farPoint{point.x, point.y, 1};
  D3DXVECTOR3 nearWorld, farWorld;
  D3DXVec3Unproject(&nearWorld, &point, &ScreenViewport, &mProjection, &mView, &world);
  D3DXVec3Unproject(&farWorld, &farPoint, &ScreenViewport, &mProjection, &mView, &world);
  return {nearWorld, {farWorld.x - nearWorld.x, farWorld.y - nearWorld.y, farWorld.z - nearWorld.z}};
}
