/*
 * Runs the hammer puzzle's press-and-release cycle. HandleInput starts a press and strikes on
 * release or after kLongestPress, and Strike picks the strike motion from the press time and
 * counts good strikes. Update drains the indicator, scales time by SpeedAfter and calls Impact
 * once the strike motion passes kImpactPoint. Impact sets a cooldown that holds off input, plays
 * the crack stage for good strikes and places the strike effect at the hammer head.
 */
#include "minigames/cMiniGameHammer.h"

#include <algorithm>

#include "source/core/MathUtils.h"
#include "source/core/cMatrix.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameCamera.h"

std::string cMiniGameHammer::StrikeName(float pressTime, int32_t goodStrikesBefore) {
  // Example: 0 good strikes before gives hit2, 3 before gives hit3, 6 before gives hit4; hit6 is a
  // tap, hit1 an overlong hold.
  if (pressTime < kShortestGood) return "hit6";
  if (pressTime > kLongestGood) return "hit1";
  const int32_t count = goodStrikesBefore + 1;
  return "hit" + std::to_string(std::min(count / 3 + 2, 5));
}

cMiniGameHammer::cMiniGameHammer(cGameObject* parent) : cMiniGameForm("hammer", parent) {
  mBackground = FindChild("bg");
  if (cGameObject* hammer = FindChild("molotok")) mEmitter = hammer->FindChild("emiter");
  if (mEmitter != nullptr) mEmitter->SetVisible(false);
  mStrike = FindChild("strike");
  BindSound("stone-stroke", "stone_stroke");
  mPressed = false;
  if (GetMiniGameCamera() != nullptr) GetMiniGameCamera()->GetCamera().SetClipBox(true, GetBorderBox());
}

void cMiniGameHammer::Open() {
  cMiniGameForm::Open();
  mCooldown = kOpenCooldown;
  mCount = 0;
  mSwinging = false;
}

bool cMiniGameHammer::HandleInput() {
  // Input waits until the cooldown, set by Open and Impact and lowered in Update, goes negative.
  if (IsSolved() || mCount >= kGoodStrikes || mSwinging || mCooldown >= 0) return false;
  if (!mPressed && IsLeftButtonDown()) {
    StartPress();
    return false;
  }
  if ((mPressed && mPressTime >= kLongestPress) || IsLeftButtonReleased()) Strike();
  return false;
}

// The indicator starts full.
void cMiniGameHammer::StartPress() {
  mPressTime = 0;
  mPressed = true;
  ObjectAnimation().PlayMotion("down");
  if (cGameObject* indicator = FindChild("indicator_sign")) indicator->ObjectAnimation().StopAll();
  ObjectAnimation().SeekMotion("down", ObjectAnimation().GetMaxCurrentLength());
}

// The indicator stays where the release caught it.
void cMiniGameHammer::Strike() {
  const float caught = ObjectAnimation().GetMotionTime("down");
  ObjectAnimation().PlayMotion("down");
  ObjectAnimation().SeekMotion("down", caught);
  mPressed = false;
  mSwinging = true;
  mStrikeName = StrikeName(mPressTime, mCount);
  mBad = mPressTime < kShortestGood || mPressTime > kLongestGood;
  if (!mBad) ++mCount;
  PlayOnSubtree(this, mStrikeName);
}

void cMiniGameHammer::PlayOnSubtree(cGameObject* object, const std::string& name) {
  object->ObjectAnimation().PlayMotion(name);
  object->ModelAnimation().Play(name);
}

bool cMiniGameHammer::IsPlaying() const { return ModelAnimation().IsAnyPlaying() || ObjectAnimation().IsAnyPlaying(); }

void cMiniGameHammer::Update(float dt) {
  // Time runs faster as good strikes mount, but only while idle or pressing; a swing and its
  // cooldown run at real time. Example: after 3 good strikes a 1-second frame counts as 1.8.
  const float step = !mSwinging && mCooldown < 0 ? dt * SpeedAfter(mCount) : dt;
  cMiniGameForm::Update(step);
  mCooldown -= step;
  if (mPressed) {
    const float length = ObjectAnimation().GetMotionLength("down");
    // The indicator drains over one unit of press time: at 0.25 it sits at three quarters of the
    // motion.
    ObjectAnimation().SeekMotion("down", length * (1 - Clamp(mPressTime, 0, 1)));
  }
  // Grows even without a press; StartPress resets it.
  mPressTime += step;
  const bool playing = IsPlaying();
  if (mCount < kGoodStrikes || playing) {
    if (mSwinging && playing && IsPastImpactPoint()) Impact();
  } else if (!IsSolved()) {
    Solve(PlaySound("victory"));
  }
}

bool cMiniGameHammer::IsPastImpactPoint() const {
  const float length = ObjectAnimation().GetMotionLength(mStrikeName);
  return length > 0 && ObjectAnimation().GetMotionTime(mStrikeName) / length > kImpactPoint;
}

void cMiniGameHammer::Impact() {
  mCooldown = kImpactCooldown;
  mSwinging = false;
  // Strike has already raised mCount, so the first good strike plays "break1".
  if (!mBad) PlayOnSubtree(this, "break" + std::to_string(mCount));
  if (mBackground != nullptr) PlayOnSubtree(mBackground, "shake");
  if (mStrike != nullptr && mEmitter != nullptr) {
    // Where the head is in this frame's pose, not the last drawn one.
    RefreshTransforms(mEmitter->GetParent());
    const D3DXMATRIX& emitter = mEmitter->GetWorldMatrix();
    cMatrix placement;
    // Only x and y follow the emitter; the depth is fixed at kImpactDepth.
    placement.SetTranslation({emitter._41, emitter._42, kImpactDepth});
    mStrike->SetWorldMatrix(placement);
    PlayOnSubtree(mStrike, "strike");
  }
  PlaySound("stone-stroke");
}
