/*
 * A render-target object that draws its subtree either through its target or directly onto the
 * screen, fitting a camera_ex child named "camera" to the box the object covers. OnLoaded picks
 * that child, and GetScreenCamera checks that it is still a child at each draw. Through the
 * target, the child's aspect follows the box and the sub-viewport's width follows the box's width
 * on screen. Drawing directly, the child gets an extra projection and a scissor rectangle matching
 * the box's rectangle on screen, and its settings and the viewport are restored afterwards.
 */
#include "source/impl/cGameCameraScreen.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "source/core/cVariableProperty.h"
#include "source/directx/cCamera.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/cDirectXTexture.h"
#include "source/impl/cGameCameraEx.h"

namespace {

// A point's place on the screen, x and y 0..1 from the left and the bottom.
D3DXVECTOR2 ScreenPlace(const D3DXVECTOR3& point, const D3DXMATRIX& transform) {
  D3DXVECTOR4 clip;
  D3DXVec3Transform(&clip, &point, &transform);
  // Divides by w and maps -1..1 to 0..1; for example, a clip x of 2 with w of 4 gives 0.5, which
  // becomes 0.75.
  return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f};
}

D3DXMATRIX ViewProjection(const cCamera& camera) {
  D3DXMATRIX viewProjection;
  D3DXMatrixMultiply(&viewProjection, &camera.GetView(), &camera.GetProjection());
  return viewProjection;
}

}  // namespace

cGameCameraScreen::cGameCameraScreen(const std::string& name, cGameObject* parent) : cRenderTargetObject(name, parent) {
  mProperties.Install("use_rt", cPropertyRef(new cBoolProperty(&mUseTarget)));
}

cGameCameraScreen::~cGameCameraScreen() = default;

void cGameCameraScreen::OnLoaded() {
  cGameObject* child = FindChild("camera");
  // A "camera" child of any other kind leaves no screen camera.
  mScreenCamera = child != nullptr && std::strcmp(child->TypeName(), "camera_ex") == 0
                      ? static_cast<cGameCameraEx*>(child)
                      : nullptr;
}

// A screen camera deleted or moved elsewhere since loading is no longer used.
cGameCameraEx* cGameCameraScreen::GetScreenCamera() const {
  if (mScreenCamera == nullptr) return nullptr;
  const auto& children = GetChildren();
  return std::find(children.begin(), children.end(), mScreenCamera) != children.end() ? mScreenCamera : nullptr;
}

void cGameCameraScreen::Draw() {
  if (mUseTarget) {
    DrawThroughTarget();
  } else {
    DrawDirectly();
  }
}

void cGameCameraScreen::DrawThroughTarget() {
  PushTargetsAgain(0);
  cDirectXGraphics& graphics = *GetGraphics();
  graphics.EnableScissor(false);
  cCamera* camera = graphics.GetCurrentCamera();
  float aspect = 0;
  cGameCameraEx* screenCamera = GetScreenCamera();
  // The sub-viewport is fitted only when the aspect is usable and there is a current camera to
  // project the box through.
  if (screenCamera != nullptr && FitCameraAspect(*screenCamera, aspect) && camera != nullptr) {
    FitSubViewport(*camera, aspect);
  }
  TargetModel().BeginTarget(0, nullptr);
  // Depth is cleared before the subtree and again after it, so neither the subtree nor what
  // follows is hidden by the other's depth.
  ClearDepthStencil();
  DrawSubtree(camera);
  ClearDepthStencil();
  FinishSubtree(camera);
  ShowTarget();
}

bool cGameCameraScreen::FitCameraAspect(cGameCameraEx& camera, float& aspect) {
  const cAABB& box = GetLocalBox();
  // A box 4 wide and 2 high gives 2. A zero height gives an infinite or undefined result, which is
  // rejected, and the camera keeps its aspect.
  aspect = (box.max.x - box.min.x) / (box.max.y - box.min.y);
  if (!std::isfinite(aspect) || aspect <= 0) return false;
  camera.SetAspect(aspect);
  return true;
}

void cGameCameraScreen::FitSubViewport(const cCamera& camera, float aspect) {
  D3DXMATRIX transform;
  const D3DXMATRIX viewProjection = ViewProjection(camera);
  D3DXMatrixMultiply(&transform, &GetWorldMatrix(), &viewProjection);
  const cAABB& box = GetLocalBox();
  const D3DXVECTOR2 left = ScreenPlace({box.min.x, box.min.y, box.min.z}, transform);
  const D3DXVECTOR2 right = ScreenPlace({box.max.x, box.min.y, box.min.z}, transform);
  const float distance = std::hypot(right.x - left.x, right.y - left.y);
  // The bottom edge's length in 0..1 screen units times the viewport width. For example, 0.25 of
  // an 800-pixel viewport gives 200 pixels, and with an aspect of 2 the height is 100.
  const int32_t width = cCamera::TruncateToPixel(distance * float(GetGraphics()->GetViewport().width));
  TargetModel().SetSubViewport(0, 0, width, cCamera::TruncateToPixel(float(width) / aspect), 0, 1);
}

void cGameCameraScreen::DrawDirectly() {
  cDirectXGraphics& graphics = *GetGraphics();
  cCamera* camera = graphics.GetCurrentCamera();
  const cDirectXGraphics::cViewport viewport = graphics.GetViewport();
  cGameCameraEx* screenCamera = camera != nullptr ? GetScreenCamera() : nullptr;
  // Holds the child's camera settings, which the fitting below changes, so they can be put back
  // after drawing.
  cCamera saved;
  if (screenCamera != nullptr) {
    saved.CopySettings(screenCamera->GetCamera());
    float aspect = 0;
    // A kept aspect is set again all the same: the extra projection is laid over the camera's
    // projection when the camera rebuilds it at its collection.
    if (!FitCameraAspect(*screenCamera, aspect)) screenCamera->SetAspect(screenCamera->GetAspect());
    FitCameraToScreenRectangle(*screenCamera, *camera, float(viewport.width), float(viewport.height));
  }
  ClearDepthStencil();
  DrawSubtree(camera);
  ClearDepthStencil();
  if (screenCamera != nullptr) {
    screenCamera->GetCamera().CopySettings(saved);
    screenCamera->SetExtraProjection(D3DXMATRIX());
    graphics.EnableScissor(false);
  }
  // The viewport is restored in any case.
  graphics.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height, viewport.minZ, viewport.maxZ);
  // Re-applies the caller's camera when drawing left another one current.
  if (camera != nullptr && graphics.GetCurrentCamera() != camera) camera->Apply();
}

// The camera's whole picture is scaled and moved onto the rectangle the world box covers in a
// viewport of the given size, and scissored to it.
void cGameCameraScreen::FitCameraToScreenRectangle(cGameCameraEx& screenCamera, const cCamera& camera, float width,
                                                   float height) {
  // Refreshes the world box before it is read, so the rectangle follows this frame's transform.
  RefreshWorldBounds();
  const cAABB& box = GetWorldBox();
  const D3DXMATRIX viewProjection = ViewProjection(camera);
  // Only the box's min and max corners are projected; their screen places bound the rectangle.
  const D3DXVECTOR2 low = ScreenPlace(box.min, viewProjection);
  const D3DXVECTOR2 high = ScreenPlace(box.max, viewProjection);
  const int32_t left = cCamera::TruncateToPixel(width * low.x);
  const int32_t right = cCamera::TruncateToPixel(width * high.x);
  // Screen y grows downwards, so the top row comes from the high corner's 1 - y.
  const int32_t top = cCamera::TruncateToPixel(height * (1 - high.y));
  const int32_t bottom = cCamera::TruncateToPixel(height * (1 - low.y));
  // For example, with a width of 800, low.x of 0.25 and high.x of 0.75: left is 200, right is 600,
  // scaleX is 0.5 and centreX is 0.5.
  const float scaleX = float(right - left) / width, scaleY = float(bottom - top) / height;
  const float centreX = float(left + right) / 2 / width, centreY = float(top + bottom) / 2 / height;
  D3DXMATRIX scale, move, extra;
  D3DXMatrixScaling(&scale, scaleX, scaleY, 1);
  // Converts the 0..1 centre into clip space, with y flipped; a centre of 0.5 gives no move.
  D3DXMatrixTranslation(&move, 2 * centreX - 1, 1 - 2 * centreY, 0);
  D3DXMatrixMultiply(&extra, &scale, &move);
  screenCamera.SetExtraProjection(extra);
  cCamera& device = screenCamera.GetCamera();
  const int32_t widthLimit = int32_t(width), heightLimit = int32_t(height);
  // Clamped to the viewport, so a box partly off screen still gives a valid scissor rectangle.
  device.SetScissorRect({std::clamp(left, 0, widthLimit), std::clamp(top, 0, heightLimit), std::clamp(right, 0, widthLimit),
                         std::clamp(bottom, 0, heightLimit)});
  device.SetScissorEnabled(true);
  device.SetScissorFromClipBox(false);
}
