/*
 * Records a pose for each clicked statue part, admits clicks only in the order feathers, then
 * head, then arms, and opens the doors before solving once all parts are set. HandleInput finds
 * the clicked part depth first under the body, plays its next motion and records the new pose only
 * if that motion started. Update waits until no subtree motion plays, then plays "open_doors",
 * then waits again before calling Solve.
 */
#include "minigames/cMiniGameStatue.h"

#include <algorithm>

#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"

namespace {

const char* const kSourceFile = "minigames\\cMiniGameStatue";

}  // namespace

cMiniGameStatue::cMiniGameStatue(cGameObject* parent) : cMiniGameForm("statue", parent) {
  mBody = FindChild("body");
  if (mBody == nullptr) LogAt(cLog::kError, kSourceFile, __LINE__, "statue has no body");
  BindSound("stone_take", "stone_take");
}

void cMiniGameStatue::Open() {
  cMiniGameForm::Open();
  mPoses.clear();
  mComplete = false;
  mDoors = false;
}

std::string cMiniGameStatue::GetPose(const std::string& part) const {
  const auto found = mPoses.find(part);
  // This is const and does not insert, unlike IsSet.
  return found != mPoses.end() ? found->second : "";
}

// operator[] inserts an empty pose for a part never moved.
bool cMiniGameStatue::IsSet(const std::string& part) { return mPoses[part] == kSetPose; }

bool cMiniGameStatue::MayMove(const std::string& part) {
  const bool isFeather = std::find(kFeathers.begin(), kFeathers.end(), part) != kFeathers.end();
  // The head may move only when it is unset and all five feathers are set.
  if (part == kHead) {
    return !IsSet(kHead) &&
           std::all_of(kFeathers.begin(), kFeathers.end(), [&](const char* f) { return IsSet(f); });
  }
  if (isFeather) return !IsSet(kHead) && !IsSet(part);
  // Any other name, arms included, may move only after the head is set.
  return IsSet(kHead) && !IsSet(part);
}

bool cMiniGameStatue::AreAllSet() {
  for (const char* feather : kFeathers) {
    if (!IsSet(feather)) return false;
  }
  if (!IsSet(kHead)) return false;
  for (const char* arm : kArms) {
    if (!IsSet(arm)) return false;
  }
  return true;
}

cGameObject* cMiniGameStatue::PartUnderPointer(cGameObject* object) const {
  for (cGameObject* child : object->GetChildren()) {
    if (IsUnderPointer(child)) return child;
    if (cGameObject* found = PartUnderPointer(child)) return found;
  }
  return nullptr;
}

bool cMiniGameStatue::HandleInput() {
  if (IsSolved() || IsSubtreePlaying() || mBody == nullptr || !IsLeftButtonPressed()) return false;
  RefreshTransforms(this);
  cGameObject* part = PartUnderPointer(mBody);
  if (part == nullptr) return false;
  const std::string& name = part->GetName();
  if (!MayMove(name)) return false;
  const std::string& pose = mPoses[name];
  // An empty pose or "hit2" leads to "hit1"; "hit1" leads to "hit2".
  const std::string next = pose.empty() || pose == "hit2" ? "hit1" : "hit2";
  const std::string motion = name + "_" + next;
  part->ModelAnimation().Play(motion);
  part->ObjectAnimation().PlayMotion(motion);
  // The pose is recorded only if the motion is playing after the call.
  if (!part->ObjectAnimation().IsMotionPlaying(motion)) return false;
  PlaySound("stone_take");
  mPoses[name] = next;
  mComplete = AreAllSet();
  return false;
}

void cMiniGameStatue::Update(float dt) {
  cMiniGameForm::Update(dt);
  // The doors start on the first quiet Update after completion; Solve comes on the first quiet
  // Update after the doors finish.
  if (!mComplete || IsSubtreePlaying()) return;
  if (!mDoors) {
    ObjectAnimation().PlayMotion("open_doors");
    ModelAnimation().Play("open_doors");
    mDoors = true;
  } else if (!IsSolved()) {
    Solve(PlaySound("victory"));
  }
}
