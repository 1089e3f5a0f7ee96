/*
 * Moves one focus among the group's children and plays "normal", "focused" and "pushed" on them.
 * Input moves the focus either in list order with a previous and a next key (left and right, or up
 * and down once vertical is set), or, with free_control, to the nearest eligible child in an
 * arrow's direction within max_dist. Mouse movement can stand in for the keys, gated by a repeat
 * timer that Update counts down. The action key fires the focused child's "on_click", and Update
 * returns that child to "focused" once its animations end. Most paths first drop a focus that is
 * no longer a child.
 */
#include "source/impl/cGameFocusGroup.h"

#include <algorithm>
#include <cmath>

#include "source/core/MathUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cVariableProperty.h"
#include "source/impl/ControlInput.h"
#include "source/input/cInputManager.h"

namespace {

// A state is played on both animation channels of the object's subtree.
void PlayState(cGameObject* object, const char* state) {
  object->ModelAnimation().Play(state);
  object->ObjectAnimation().PlayMotion(state);
}

// Mouse movement in the direction of one of the arrow keys.
bool MovesToward(int32_t keyCode, float dx, float dy) {
  switch (keyCode) {
    case kKeyLeft: return dx < 0;
    case kKeyRight: return dx > 0;
    case kKeyUp: return dy < 0;
    case kKeyDown: return dy > 0;
    default: return false;
  }
}

// The bounds are refreshed first, so the centre follows the child's current world box.
D3DXVECTOR3 WorldCentre(cGameObject* object) {
  object->RefreshWorldBounds();
  return GetBoxCenter(object->GetWorldBox());
}

}  // namespace

// mKeysOn stays off until vertical is set, so in sequence mode mouse movement moves nothing before
// that.
cGameFocusGroup::cGameFocusGroup(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent), mPreviousKey(kKeyLeft), mNextKey(kKeyRight), mActionKey(kKeyEnter) {
  mOnSetFocus = &RegisterEvent("on_set_focus");
  mRemovalDelegate = MakeDelegate(this, &cGameFocusGroup::OnChildRemoved);
  cPropertyMap& properties = Properties();
  properties.Install("loop", cPropertyRef(new cBoolProperty(&mLoop)));
  properties.Install("vertical", MakeAccessorProperty<cGameFocusGroup, bool>(
                                     this, &cGameFocusGroup::SetVerticalProperty, nullptr));
  properties.Install("free_control", cPropertyRef(new cBoolProperty(&mFreeControl)));
  properties.Install("max_dist", cPropertyRef(new cFloatProperty(&mMaxDistance)));
  properties.Install("focus", MakeAccessorProperty<cGameFocusGroup, std::string>(
                                  this, &cGameFocusGroup::SetFocusProperty, nullptr));
}

cGameFocusGroup::~cGameFocusGroup() = default;

void cGameFocusGroup::SetVerticalProperty(const bool* vertical) {
  // Setting vertical either way also lets the mouse stand in for the keys and resets the action
  // key to Enter.
  mKeysOn = true;
  mActionKey = kKeyEnter;
  mPreviousKey = *vertical ? kKeyUp : kKeyLeft;
  mNextKey = *vertical ? kKeyDown : kKeyRight;
}

void cGameFocusGroup::SetFocusProperty(const std::string* name) {
  // The name is kept so that OnLoaded looks it up again once the children are loaded.
  mFocusName = *name;
  SetFocus(FindChild(mFocusName));
}

void cGameFocusGroup::OnLoaded() {
  PlayState(this, "normal");
  SetFocus(FindChild(mFocusName));
}

void cGameFocusGroup::ForgetLostFocus() {
  // A focus no longer among the children is dropped without any state played on it.
  if (mFocused != nullptr && !HasChild(mFocused)) mFocused = nullptr;
}

bool cGameFocusGroup::IsEligible(const cGameObject* child) const {
  // A child opts out only with not_focused exactly "true"; any other text leaves it eligible.
  return child != nullptr && child->GetString("not_focused") != "true" && child->IsVisible() &&
         child->IsEnabled();
}

bool cGameFocusGroup::SetFocus(cGameObject* child) {
  ForgetLostFocus();
  // An ineligible child that is not the focused one leaves the focus as it is; the focused child,
  // once ineligible, goes back to normal and is dropped.
  if (!IsEligible(child)) {
    if (child == nullptr) {
      mFocused = nullptr;
    } else if (child == mFocused) {
      PlayState(child, "normal");
      mFocused = nullptr;
    }
    return false;
  }
  if (mFocused != nullptr) PlayState(mFocused, "normal");
  mFocused = child;
  // A disabled group still moves the focus but shows no "focused" state; RefreshState plays it
  // when the group is enabled again.
  if (IsEnabled()) PlayState(child, "focused");
  // The event passes the child, not the group.
  const cObjectDelegateRef handler = *mOnSetFocus;
  if (handler) handler->Invoke(child);
  return true;
}

// Tries the children from first (inclusive) towards end (exclusive) by step, stopping at the
// first that takes the focus. The list is read afresh at every step, since a handler may change
// it.
bool cGameFocusGroup::TryFocusFrom(size_t first, size_t end, int step) {
  for (size_t i = first; i != end; i += step) {
    // If a handler shrank the list during the walk, the walk stops here instead of reading past
    // the end.
    if (i >= GetChildren().size()) return false;
    if (SetFocus(GetChildren()[i])) return true;
  }
  return false;
}

// The focused child's place in the list; the list's size when there is none.
size_t cGameFocusGroup::FocusedIndex() {
  ForgetLostFocus();
  const std::vector<cGameObject*>& children = GetChildren();
  return static_cast<size_t>(std::find(children.begin(), children.end(), mFocused) - children.begin());
}

void cGameFocusGroup::FocusNext() {
  const size_t count = GetChildren().size();
  const size_t focused = FocusedIndex();
  // With five children and the focus on 3, child 4 is tried first; if it refuses, the scan from 0
  // to 4 runs only with loop on. With no focus the index is 5, so the first try is skipped and the
  // scan starts at 0.
  if (focused < count && TryFocusFrom(focused + 1, count, 1)) return;
  if (mLoop || mFocused == nullptr) TryFocusFrom(0, count, 1);
}

void cGameFocusGroup::FocusPrevious() {
  const size_t count = GetChildren().size();
  const size_t focused = FocusedIndex();
  // Walking down past 0 wraps size_t around to the end marker.
  if (focused < count && TryFocusFrom(focused - 1, static_cast<size_t>(-1), -1)) return;
  // With no children the start is size_t(-1), equal to the end, so nothing is tried.
  if (mLoop || mFocused == nullptr) TryFocusFrom(count - 1, static_cast<size_t>(-1), -1);
}

bool cGameFocusGroup::FocusDirection(int direction) {
  ForgetLostFocus();
  // With nothing focused, any direction starts at the first eligible child in list order and
  // counts as a move.
  if (mFocused == nullptr) {
    FocusNext();
    return true;
  }
  const D3DXVECTOR3 from = WorldCentre(mFocused);
  cGameObject* best = nullptr;
  // Children farther than max_dist are never picked; on a tie the earlier child stays, since only
  // a strictly smaller distance replaces it.
  float bestDistance = mMaxDistance;
  for (cGameObject* child : GetChildren()) {
    if (child == mFocused || !IsEligible(child)) continue;
    const D3DXVECTOR3 to = WorldCentre(child);
    const float u = from.x - to.x;
    const float v = from.y - to.y;
    // Equal offsets count as vertical.
    const int toward = std::fabs(v) < std::fabs(u) ? (u > 0 ? kLeft : kRight) : (v > 0 ? kDown : kUp);
    if (toward != direction) continue;
    const bool across = toward == kUp || toward == kDown;
    // The offset across the direction counts double. Going left with u = 3 and v = 2 gives
    // length(3, 4) = 5, so a target in line beats one off to the side.
    const float distance = Vec3Length(across ? D3DXVECTOR3{2 * u, v, 0} : D3DXVECTOR3{u, 2 * v, 0});
    if (bestDistance > distance) {
      best = child;
      bestDistance = distance;
    }
  }
  if (best == nullptr) return false;
  SetFocus(best);
  return true;
}

void cGameFocusGroup::OnChildRemoved(cGameObject* object) {
  if (object != mFocused) return;
  FocusNext();
  // When FocusNext found no other child, the removed object may still be focused; it is cleared
  // here so the pointer does not outlive it.
  if (mFocused == object) mFocused = nullptr;
}

bool cGameFocusGroup::HandleInput() {
  ForgetLostFocus();
  const D3DXVECTOR3& movement = GetInputManager()->GetMovement(cInputManager::kMouseBlock);
  if (mFreeControl) {
    HandleFreeControl(movement.x, movement.y);
  } else {
    HandleSequence(movement.x, movement.y);
  }
  HandleAction();
  return false;
}

// Up and down fall back to left when nothing lies in their direction.
void cGameFocusGroup::HandleFreeControl(float dx, float dy) {
  // Keys act at once, but the mouse moves the focus only once the repeat timer has run out, and
  // only along its larger axis; an exactly diagonal movement moves nothing.
  const bool gesture = (dx != 0 || dy != 0) && mRepeatTimer < 0;
  const bool upright = std::fabs(dx) < std::fabs(dy);
  const bool level = std::fabs(dy) < std::fabs(dx);
  if (IsKeyPressed(kKeyUp) || (gesture && upright && dy < 0)) {
    mRepeatTimer = kRepeatSeconds;
    if (!FocusDirection(kUp)) FocusDirection(kLeft);
  } else if (IsKeyPressed(kKeyDown) || (gesture && upright && dy > 0)) {
    mRepeatTimer = kRepeatSeconds;
    if (!FocusDirection(kDown)) FocusDirection(kLeft);
  } else if (IsKeyPressed(kKeyLeft) || (gesture && level && dx < 0)) {
    mRepeatTimer = kRepeatSeconds;
    FocusDirection(kLeft);
  } else if (IsKeyPressed(kKeyRight) || (gesture && level && dx > 0)) {
    mRepeatTimer = kRepeatSeconds;
    FocusDirection(kRight);
  }
}

void cGameFocusGroup::HandleSequence(float dx, float dy) {
  // The previous key wins when both keys are pressed in the same pass.
  const bool mouseMay = mKeysOn && mRepeatTimer < 0;
  if (IsKeyPressed(mPreviousKey) || (mouseMay && MovesToward(mPreviousKey, dx, dy))) {
    mRepeatTimer = kRepeatSeconds;
    FocusPrevious();
  } else if (IsKeyPressed(mNextKey) || (mouseMay && MovesToward(mNextKey, dx, dy))) {
    mRepeatTimer = kRepeatSeconds;
    FocusNext();
  }
}

void cGameFocusGroup::HandleAction() {
  // Needs mActionOn, an enabled focused child and the action key pressed in this pass.
  if (!mActionOn || mFocused == nullptr || !mFocused->IsEnabled() || !IsKeyPressed(mActionKey)) return;
  mClickPending = true;
  PlayState(mFocused, "pushed");
  mFocused->FireEvent("on_click");
  // The click handler may have disabled the child; a disabled child then loses the focus without a
  // "normal" state played on it.
  if (mFocused != nullptr && !mFocused->IsEnabled()) SetFocus(nullptr);
}

void cGameFocusGroup::Update(float dt) {
  cGameObject::Update(dt);
  mRepeatTimer -= dt;
  ForgetLostFocus();
  if (mFocused == nullptr || !mClickPending) return;
  // Both channels must be idle, so "pushed" plays out before "focused" replaces it.
  if (mFocused->ObjectAnimation().IsAnyPlaying() || mFocused->ModelAnimation().IsAnyPlaying()) return;
  PlayState(mFocused, "focused");
  mClickPending = false;
}

// Motion first, then model animation.
void cGameFocusGroup::RefreshState() {
  // mEnabledCopy holds the last enabled state seen, so states play only when that state changes.
  if (IsEnabled() == mEnabledCopy) return;
  mEnabledCopy = IsEnabled();
  ForgetLostFocus();
  if (mFocused == nullptr) return;
  const char* state = mEnabledCopy ? "focused" : "normal";
  mFocused->ObjectAnimation().PlayMotion(state);
  mFocused->ModelAnimation().Play(state);
}
