/*
 * Runs the fan puzzle. The constructor gathers the obstacles, the magnet's home pose and the
 * back's area. HandleInput turns the button and pointer into a drag, a glide or a snap home, and
 * Update plays a glide back to the home pose. mDragging and mReturning hold that state between
 * frames: StartGlide ends a drag and starts a glide, and Open and Close clear both. Follow checks
 * obstacles before the key, so a magnet touching both goes home.
 */
#include "minigames/cMiniGameFan.h"

#include <algorithm>

#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"

namespace {

// The first obstacles stand one level down, from "col_1"; the minigame's own from "col_4".
constexpr int kNestedFirst = 1;
constexpr int kDirectFirst = 4;

bool IsPointerIn(const cAABB& area) { return area.HitsSegment(GetGameScene()->GetPickRay()); }

}  // namespace

cMiniGameFan::cMiniGameFan(cGameObject* parent) : cMiniGameForm("fan", parent) {
  // The back's screen area both scissors the camera and is the area the dragged magnet must stay
  // inside.
  ClipToChild("back", &mBackBox);
  for (cGameObject* child : GetChildren()) child->CollectNumberedChildren(mObstacles, "col_", kNestedFirst);
  CollectNumberedChildren(mObstacles, "col_", kDirectFirst);
  mKeyParent = FindChild("key_parent");
  mMagnet = FindChild("magnet");
  if (mMagnet != nullptr) mMagnetHome = mMagnet->GetLocalMatrix();
  BindSound("error", "error");
  BindSound("vents", "vents");
}

void cMiniGameFan::Open() {
  cMiniGameForm::Open();
  mDragging = false;
  mReturning = false;
  PlaySound("vents", true);
}

// A glide still under way ends now: the hidden window would leave the magnet short of home.
void cMiniGameFan::Close() {
  cMiniGameForm::Close();
  mDragging = false;
  mReturning = false;
  PutMagnetHome();
  StopSound("vents", 0);
}

void cMiniGameFan::PutMagnetHome() {
  if (mMagnet != nullptr) mMagnet->SetLocalMatrix(mMagnetHome);
}

void cMiniGameFan::StartGlide() {
  mReturnTime = kGlideTime;
  mDragging = false;
  mReturning = true;
  const D3DXMATRIX& local = mMagnet->GetLocalMatrix();
  // Only the translation away from home is kept; Update shrinks it to zero, so the glide keeps
  // home's rotation throughout.
  mReturnDelta = {local._41 - mMagnetHome._41, local._42 - mMagnetHome._42, local._43 - mMagnetHome._43};
}

bool cMiniGameFan::HandleInput() {
  if (IsSolved() || mMagnet == nullptr) return false;
  // StartGlide clears the drag, so leaving the border ends it this frame unless a new press starts
  // another.
  if (mDragging && !IsPointerIn(GetBorderBox())) StartGlide();
  if (IsLeftButtonPressed()) {
    // A press starts a drag only on the magnet's collision shape; a press anywhere else ends one.
    mDragging = mMagnet->Collision().HitTest(mMagnet->GetLocalPickRay());
  } else if (mDragging && !IsPointerIn(mBackBox)) {
    mDragging = false;
    PutMagnetHome();
  } else if (mDragging && IsLeftButtonDown()) {
    Follow();
  } else if (mDragging) {
    StartGlide();
  }
  return false;
}

// The magnet under the pointer; the first obstacle it touches sends it home, else the key wins.
void cMiniGameFan::Follow() {
  const D3DXVECTOR3 pointer = GetGameScene()->GetPickRay().origin;
  D3DXMATRIX placed = mMagnet->GetWorldMatrix();
  // The pick ray's origin gives x and y; depth and rotation stay as they were.
  placed._41 = pointer.x;
  placed._42 = pointer.y;
  mMagnet->SetWorldMatrix(placed);
  if (TouchesObstacle()) {
    StartGlide();
    PlaySound("error");
  } else if (mKeyParent != nullptr && Overlaps(mKeyParent)) {
    ObjectAnimation().PlayMotion("key");
    ModelAnimation().Play("key");
    // The victory sound's length becomes the delay before the window closes.
    Solve(PlaySound("victory"));
  }
}

bool cMiniGameFan::TouchesObstacle() {
  return std::any_of(mObstacles.begin(), mObstacles.end(),
                     [&](cGameObject* obstacle) { return Overlaps(obstacle); });
}

bool cMiniGameFan::Overlaps(cGameObject* object) {
  return object->GetOrientedBox().Intersects(mMagnet->GetOrientedBox());
}

void cMiniGameFan::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (!mReturning) return;
  mReturnTime -= dt;
  D3DXMATRIX pose = mMagnetHome;
  if (mReturnTime > 0) {
    // The share falls from 1 to 0 with the time left: with kGlideTime 0.3 and 0.15 s left, a
    // 60-unit offset becomes 30.
    const float share = std::clamp(mReturnTime / kGlideTime, 0.0f, 1.0f);
    pose._41 += share * mReturnDelta.x;
    pose._42 += share * mReturnDelta.y;
    pose._43 += share * mReturnDelta.z;
  } else {
    mReturning = false;
  }
  mMagnet->SetLocalMatrix(pose);
}
