/*
 * A camera object that keeps a cCamera in step with its properties and transform. Property setters
 * only mark the projection dirty, and Update rebuilds it and the view. CollectForDrawing hands the
 * device camera to everything collected after it, and PrepareInput turns the cursor into the
 * scene's pick ray.
 */
#include "source/impl/cGameCamera.h"


#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameScene.h"
#include "source/input/cInputManager.h"

cGameCamera::cGameCamera(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  mProperties.Install("fov", MakeAccessorProperty<cGameCamera, float>(this, &cGameCamera::SetFovProperty, nullptr));
  mProperties.Install("znear", MakeAccessorProperty<cGameCamera, float>(this, &cGameCamera::SetNearProperty, nullptr));
  mProperties.Install("zfar", MakeAccessorProperty<cGameCamera, float>(this, &cGameCamera::SetFarProperty, nullptr));
  mProperties.Install("aspect", MakeAccessorProperty<cGameCamera, float>(this, &cGameCamera::SetAspectProperty, nullptr));
  mProperties.Install("ortho", MakeAccessorProperty<cGameCamera, bool>(this, &cGameCamera::SetOrthoProperty, nullptr));
  mProperties.Install("offset", cPropertyRef(new cMatrixProperty(&mOffset)));
}

cGameCamera::~cGameCamera() = default;

// A tree built on a loader thread is not in the scene yet: its own top is refreshed, never the
// scene's tree, which the main thread is walking.
void cGameCamera::OnLoaded() {
  cGameObject* top = this;
  while (top->GetParent() != nullptr) top = top->GetParent();
  RefreshTransforms(top);
  SetView();
  MoveInSiblings(true);
}

// Without an input manager (nothing reads input) the pick ray stays as it is.
void cGameCamera::PrepareInput() {
  if (!cInputManager::IsAlive()) return;
  const D3DXVECTOR3& cursor = GetInputManager()->GetPosition(cInputManager::kMouseBlock);
  // The cursor is unprojected at depth 0 with a default-constructed matrix as the second argument.
  GetGameScene()->SetPickRay(mCamera.Unproject({cursor.x, cursor.y, 0}, D3DXMATRIX()));
}

void cGameCamera::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  camera = &mCamera;
  cGameObject::CollectForDrawing(list, camera);
}

void cGameCamera::Update(float dt) {
  const cAnimationPlayer* player = ObjectAnimation().GetPlayer();
  // Read before the base update, so a motion that ends during this update still sets the view once
  // more.
  const bool moving = player != nullptr && player->IsPlaying();
  cGameObject::Update(dt);
  const bool dirty = mProjectionDirty;
  if (dirty) {
    mProjectionDirty = false;
    SetProjection();
  }
  // A rebuilt projection also sets the view again.
  if (dirty || moving) SetView();
}

void cGameCamera::SetView() {
  D3DXMATRIX view;
  const D3DXMATRIX& placement = mUseWorld ? GetWorldMatrix() : GetLocalMatrix();
  // The offset multiplies on the left, so it acts in the object's own frame before its placement.
  D3DXMatrixMultiply(&view, &mOffset, &placement);
  mCamera.SetView(view);
}

bool cGameCamera::CopyDefaultCamera() {
  if (!mOrtho) return false;
  // With ortho this returns true even without a default camera, which leaves the projection as it
  // was.
  if (const cCamera* standard = GetGameScene()->GetDefaultDeviceCamera()) mCamera.CopySettings(*standard);
  return true;
}

// The design screen's proportions, not the aspect property.
void cGameCamera::SetProjection() {
  if (CopyDefaultCamera()) return;
  const cRect& design = GetGraphics()->GetDesignRect();
  // The aspect is right over bottom of the design rect; for example, 800 by 600 gives 1.333.
  mCamera.SetPerspective(mFov, float(design.right) / float(design.bottom), mNear, mFar);
}
