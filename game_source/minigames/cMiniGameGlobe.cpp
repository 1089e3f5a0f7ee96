/*
 * Drives the globe puzzle. Dragging spins the globe or slides the ruler by seeking their motions,
 * not by playing them. A nail press counts as a hit when the nail's oriented box meets the current
 * target animal's. kHitSteps and kTargets, both indexed by the hits so far, decide which table
 * pictures fade and which animal is next. Input is dropped while motions play; once a hit sets
 * mFinished, Update plays "globopen" with "keys" and, after that, passes the victory sound's
 * PlaySound result to Solve.
 */
#include "minigames/cMiniGameGlobe.h"

#include <cmath>
#include <string>

#include "source/core/MathUtils.h"
#include "source/core/Random.h"
#include "source/core/cOBB.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameScene.h"
#include "source/input/cInputManager.h"

namespace {

// Indexed by cHitStep's fadeOn and fadeOff; mTables keeps this order.
const char* const kTableNames[4] = {"table_sprut", "table_alifant", "table_tiger", "table_shark"};

// What each good hit does, by the hits before it: the table that fades in and the one that fades
// out (indexes into the tables, -1 none), the sound, and the next target's index.
struct cHitStep {
  int fadeOn, fadeOff;
  bool roll;
};
// Hit k fades in table k and fades out table k-1, so the second hit (mHits 1) shows table_alifant
// and hides table_sprut; the fifth only fades out table_shark and plays no roll.
constexpr cHitStep kHitSteps[cMiniGameGlobe::kHits] = {
    {0, -1, true}, {1, 0, true}, {2, 1, true}, {3, 2, true}, {-1, 3, false}};

D3DXVECTOR3 MousePosition() { return GetInputManager()->GetPosition(cInputManager::kMouseBlock); }

// Puts the local box in world space so rotated objects compare correctly in IsNailOnTarget.
cOBB OrientedBox(const cGameObject* object) {
  cOBB box;
  box.SetBox(object->GetLocalBox());
  box.SetMatrix(object->GetWorldMatrix());
  return box;
}

}  // namespace

// A globe without a spin motion stays at 0.
float cMiniGameGlobe::WrapSpin(float position, float length) {
  // Also keeps fmod away from a zero divisor, which would give NaN.
  if (length <= 0) return 0;
  // Example: length 10, position 12 gives 2.
  if (position > length) return std::fmod(position, length);
  // Example: length 10, position -3 gives 10 - 3 = 7.
  if (position < 0) return length - std::fmod(std::fabs(position), length);
  return position;
}

float cMiniGameGlobe::StepRuler(float position, float length, float dy) {
  // Example: dy 50 gives a step of 0.25, and a position of 0.9 on a length of 1 clamps to 1; dy
  // 0.1 gives 0.0005, below the dead step, so the ruler stays put.
  float step = dy / kRulerScale;
  if (std::fabs(step) < kRulerDeadStep) step = 0;
  return Clamp(position + step, 0, length);
}

cMiniGameGlobe::cMiniGameGlobe(cGameObject* parent) : cMiniGameForm("globe", parent) {
  for (int table = 0; table < 4; ++table) mTables[table] = FindChild(kTableNames[table]);
  mRulerObject = FindChildByPath("glob_stoika/ruller");
  mNail = FindChildByPath("glob_stoika/ruller/nail");
  mGlobeTop = FindChildByPath("glob_stoika/south_bottom/sever_top");
  mGlobeBody = FindChildByPath("glob_stoika/south_bottom");
  mBackground = FindChild("background");
  for (const char* animal : kAnimals) {
    cGameObject* found = mGlobeTop != nullptr ? mGlobeTop->FindChild(animal) : nullptr;
    if (found != nullptr) found->SetSort(kAnimalSort);
    mAnimals.push_back(found);
  }
  // Spin and ruler ranges come from the motion lengths; a missing object leaves 0, which WrapSpin
  // and StepRuler hold at 0.
  if (mGlobeBody != nullptr) mSpinLength = mGlobeBody->ObjectAnimation().GetMotionLength("globroot1");
  if (mRulerObject != nullptr) mRulerLength = mRulerObject->ObjectAnimation().GetMotionLength("rule_on");
  if (mBackground != nullptr && GetMiniGameCamera() != nullptr) {
    // Transforms are refreshed first so the background's world box matches its placement; its z
    // range is then replaced with 0..1 before it becomes the camera's clip box.
    RefreshTransforms(this);
    mBackground->UpdateWorldBounds();
    cAABB clip = mBackground->GetWorldBox();
    clip.min.z = 0;
    clip.max.z = 1;
    GetMiniGameCamera()->GetCamera().SetClipBox(true, clip);
  }
  BindSound("button_click", "button_click");
  BindSound("roll", "roll");
  BindSound("keys", "keys");
  if (cGameObject* border = GetBorder()) {
    D3DXMATRIX local = border->GetLocalMatrix();
    // _43 is the translation z, so only the border's depth changes.
    local._43 = kBorderDepth;
    border->SetLocalMatrix(local);
  }
}

void cMiniGameGlobe::Open() {
  cMiniGameForm::Open();
  mOpened = false;
  mHits = 0;
  ObjectAnimation().SetMotionLoop("globroot1", true);
  ModelAnimation().SetLoop("globroot1", true);
  ObjectAnimation().PlayMotion("rule_on");
  ObjectAnimation().PlayMotion("globroot1");
  // Both motions are started and stopped, so the globe and ruler move only through the seeks below
  // and in Drag.
  ObjectAnimation().StopAll();
  // A random start spin shows a different side of the globe at each opening.
  mSpin = mSpinLength > 0 ? RandomFloat() * mSpinLength : 0;
  mRuler = 0;
  mDragTarget = nullptr;
  ObjectAnimation().SeekMotion("globroot1", mSpin);
  ObjectAnimation().SeekMotion("rule_on", 0);
  mTarget = 0;
  mFinished = false;
}

cGameObject* cMiniGameGlobe::GetTargetAnimal() const { return mAnimals[size_t(mTarget)]; }

bool cMiniGameGlobe::IsPlaying() const { return ModelAnimation().IsAnyPlaying() || ObjectAnimation().IsAnyPlaying(); }

bool cMiniGameGlobe::IsHit(cGameObject* object) const {
  return object != nullptr && object->Collision().HitTest(object->GetLocalPickRay());
}

bool cMiniGameGlobe::HandleInput() {
  if (IsSolved() || IsPlaying() || mFinished) {
    // Dropping the drag target ends a drag that was under way when a motion or the finish began.
    mDragTarget = nullptr;
    return false;
  }
  if (IsLeftButtonPressed()) {
    // StartDrag still runs after a nail press, so the same press can also grab the ruler or globe
    // top if the ray hits them.
    if (IsHit(mNail)) ClickNail();
    StartDrag();
  } else if (IsLeftButtonDown() && mDragTarget != nullptr) {
    Drag();
  } else if (!IsLeftButtonDown()) {
    mDragTarget = nullptr;
  }
  return false;
}

bool cMiniGameGlobe::IsNailOnTarget() const {
  cGameObject* target = GetTargetAnimal();
  return mNail != nullptr && target != nullptr && OrientedBox(mNail).Intersects(OrientedBox(target));
}

void cMiniGameGlobe::ClickNail() {
  PlaySound("button_click");
  if (!IsNailOnTarget()) {
    mNail->ObjectAnimation().PlayMotion("nail_miss");
    return;
  }
  Hit();
  mNail->ObjectAnimation().PlayMotion(mFinished ? "nail_hit" : "nail_miss");
}

void cMiniGameGlobe::Hit() {
  // mHits is below kHits here: the fifth hit sets mFinished instead of advancing, and HandleInput
  // ignores presses after that.
  const cHitStep& step = kHitSteps[mHits];
  if (step.roll) PlaySound("roll");
  if (step.fadeOn >= 0 && mTables[step.fadeOn] != nullptr) mTables[step.fadeOn]->ObjectAnimation().PlayMotion("fade_on");
  if (step.fadeOff >= 0 && mTables[step.fadeOff] != nullptr) {
    mTables[step.fadeOff]->ObjectAnimation().PlayMotion("fade_off");
  }
  if (mHits + 1 < kHits) {
    ++mHits;
    // Example: after the first hit mHits is 1 and the target becomes kTargets[1], index 2 in
    // kAnimals, the octopus.
    mTarget = kTargets[size_t(mHits)];
  } else {
    mFinished = true;
  }
}

void cMiniGameGlobe::StartDrag() {
  if (IsHit(mRulerObject)) {
    mDragTarget = mRulerObject;
  } else if (IsHit(mGlobeTop)) {
    mDragTarget = mGlobeTop;
  } else {
    return;
  }
  // The anchor is taken only when something was grabbed; Drag measures each move from it and then
  // moves it to the pointer, so each pass applies only that frame's delta.
  mAnchor = MousePosition();
}

void cMiniGameGlobe::Drag() {
  const D3DXVECTOR3 mouse = MousePosition();
  if (mDragTarget == mGlobeTop) {
    // Example: 30 pixels to the right in one pass adds 0.1 to the spin.
    const float u = (mouse.x - mAnchor.x) / kSpinScale;
    mAnchor = mouse;
    mSpin = WrapSpin(mSpin + u, mSpinLength);
    if (mGlobeBody != nullptr) mGlobeBody->ObjectAnimation().SeekMotion("globroot1", mSpin);
  } else {
    const float dy = mouse.y - mAnchor.y;
    mAnchor = mouse;
    mRuler = StepRuler(mRuler, mRulerLength, dy);
    mRulerObject->ObjectAnimation().SeekMotion("rule_on", mRuler);
  }
}

void cMiniGameGlobe::Update(float dt) {
  cMiniGameForm::Update(dt);
  // Acts only between the final hit and solving, and waits for the current motions to end.
  if (IsSolved() || !mFinished || IsPlaying()) return;
  // The first idle pass opens the globe; mOpened makes the next idle pass, after "globopen" has
  // ended, solve instead.
  if (!mOpened) {
    mOpened = true;
    ObjectAnimation().PlayMotion("globopen");
    PlaySound("keys");
    return;
  }
  Solve(PlaySound("victory"));
}
