#include "minigames/cMiniGameKey.h"

#include <algorithm>
#include <cmath>

#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"

namespace {

constexpr float kRubFadeOut = 0.5f;
constexpr float kSolvedRubFadeOut = 0.3f;
constexpr float kRubDepth = 1000;

// The own colour under the parent's effective one, as the next transform update will make it: a
// patch rubbed twice in one pass loses twice.
cColor EffectiveColour(const cGameObject* object) {
  const cColor& own = object->GetColor();
  const cGameObject* parent = object->GetParent();
  if (parent == nullptr) return own;
  const cColor& above = parent->GetEffectiveColor();
  return {std::min(own.r, above.r), std::min(own.g, above.g), std::min(own.b, above.b),
          std::min(own.a, above.a)};
}

// Touching counts.
bool Overlap(const cAABB& a, const cAABB& b) {
  return a.max.x >= b.min.x && b.max.x >= a.min.x && a.max.y >= b.min.y && b.max.y >= a.min.y &&
         a.max.z >= b.min.z && b.max.z >= a.min.z;
}

D3DXVECTOR3 Translation(const D3DXMATRIX& matrix) { return {matrix._41, matrix._42, matrix._43}; }

void SetTranslation(cGameObject* object, const D3DXVECTOR3& translation) {
  D3DXMATRIX world = object->GetWorldMatrix();
  world._41 = translation.x;
  world._42 = translation.y;
  world._43 = translation.z;
  object->SetWorldMatrix(world);
}

}  // namespace

cMiniGameKey::cMiniGameKey(cGameObject* parent) : cMiniGameForm("key", parent) {
  ClipToChild("background");
  mCloth = FindChild("platok");
  RefreshTransforms(this);
  if (mCloth != nullptr) mClothHome = mCloth->GetWorldMatrix();
  BindSound("cloth_rub", "cloth_rub");
}

// Both lists are built afresh: kept from an earlier opening, a patch would stand in them twice.
void cMiniGameKey::Open() {
  ObjectAnimation().PlayMotion("fill_ind");
  ModelAnimation().Play("fill_ind");
  ModelAnimation().StopAll();
  ObjectAnimation().StopAll();
  cMiniGameForm::Open();
  mFlyTime = 0;
  mDragging = false;
  mDirt.clear();
  mKeyPatches.clear();
  CollectNumberedChildren(mDirt, "dirt_part_", 1);
  CollectChildrenByProperty(mKeyPatches, "key", "true");
  for (cGameObject* patch : mDirt) patch->SetColor(1, 1, 1, 1);
  mCheckTime = 0;
  mRubbing = false;
  mRubTime = 0;
  mShare = 0;
}

// A flight still under way ends at home now: the hidden window would leave the cloth short of it.
void cMiniGameKey::Close() {
  cMiniGameForm::Close();
  mFlyTime = 0;
  if (mCloth == nullptr) return;
  const D3DXVECTOR3 at = Translation(mCloth->GetWorldMatrix());
  mClothHome._43 = at.z;
  SetTranslation(mCloth, {mClothHome._41, mClothHome._42, at.z});
}

bool cMiniGameKey::HandleInput() {
  if (IsSolved() || mFlyTime > 0 || mCloth == nullptr) return false;
  if (IsLeftButtonPressed()) {
    mDragging = mCloth->Collision().HitTest(mCloth->GetLocalPickRay());
  } else if (mDragging && IsLeftButtonDown()) {
    Drag();
  } else if (mDragging) {
    StopSound("cloth_rub", kRubFadeOut);
    mDragging = false;
    StartFlyBack();
  }
  return false;
}

void cMiniGameKey::Drag() {
  const D3DXVECTOR3 pointer = GetGameScene()->GetPickRay().origin;
  const D3DXVECTOR3 at = Translation(mCloth->GetWorldMatrix());
  const D3DXVECTOR3 next{pointer.x + kClothOffset, pointer.y + kClothOffset, at.z};
  if (mRubbing && mRubTime < 0) {
    mRubbing = false;
    StopSound("cloth_rub", kRubFadeOut);
  }
  if (next.x == at.x && next.y == at.y) return;
  SetTranslation(mCloth, next);
  if (mCheckTime >= 0) return;
  Rub(pointer);
  mCheckTime = kCheckInterval;
  if (!TestClean()) return;
  Solve(PlaySound("victory"));
  StopSound("cloth_rub", kSolvedRubFadeOut);
  mDragging = false;
  StartFlyBack();
}

// A patch that would fade to nothing leaves the list instead, keeping the faint alpha it has.
void cMiniGameKey::Rub(const D3DXVECTOR3& pointer) {
  cAABB reach;
  reach.SetFromPoints({pointer.x - kRubReach, pointer.y - kRubReach, -kRubDepth},
                      {pointer.x + kRubReach, pointer.y + kRubReach, kRubDepth});
  std::vector<cGameObject*> kept;
  for (cGameObject* patch : mDirt) {
    patch->UpdateWorldBounds();
    cAABB area = patch->GetWorldBox();
    area.min.z = area.max.z = 0;
    bool keep = true;
    if (Overlap(area, reach)) RubPatch(patch, keep);
    if (keep) kept.push_back(patch);
  }
  mDirt = std::move(kept);
}

void cMiniGameKey::RubPatch(cGameObject* patch, bool& keep) {
  mRubTime = kRubHold;
  if (!mRubbing) {
    mRubbing = true;
    PlaySound("cloth_rub", true);
  }
  const cColor colour = EffectiveColour(patch);
  const float alpha = colour.a - kRubStep;
  if (alpha <= 0) {
    keep = false;
    return;
  }
  patch->SetColor(colour.r, colour.g, colour.b, alpha);
}

// Each key patch counts 1 at kCleanAlpha or below, 0 at full alpha; without key patches the key
// is clean and the indicator full.
bool cMiniGameKey::TestClean() {
  float sum = 0;
  bool allClean = true;
  for (cGameObject* patch : mKeyPatches) {
    const float alpha = EffectiveColour(patch).a;
    sum += 1 - std::clamp(alpha - kCleanAlpha, 0.0f, 1 - kCleanAlpha) / (1 - kCleanAlpha);
    allClean = allClean && alpha <= kCleanAlpha;
  }
  const float average = mKeyPatches.empty() ? 1 : sum / float(mKeyPatches.size());
  mShare = average * average;
  ObjectAnimation().SeekMotion("fill_ind", ObjectAnimation().GetMotionLength("fill_ind") * mShare);
  ModelAnimation().SetPosition("fill_ind", mShare);
  return allClean || mShare > kCleanShare;
}

// One second per kFlySpeed units, at the depth the cloth has now.
void cMiniGameKey::StartFlyBack() {
  const D3DXVECTOR3 at = Translation(mCloth->GetWorldMatrix());
  mClothHome._43 = at.z;
  mFlyVector = {mClothHome._41 - at.x, mClothHome._42 - at.y, 0};
  const float distance = std::sqrt(mFlyVector.x * mFlyVector.x + mFlyVector.y * mFlyVector.y);
  mFlyDuration = mFlyTime = distance / kFlySpeed;
}

void cMiniGameKey::Update(float dt) {
  cMiniGameForm::Update(dt);
  mCheckTime -= dt;
  mRubTime -= dt;
  if (mFlyTime <= 0 || mCloth == nullptr) return;
  mFlyTime -= dt;
  if (mFlyTime <= 0) {
    SetTranslation(mCloth, Translation(mClothHome));
    return;
  }
  const D3DXVECTOR3 at = Translation(mCloth->GetWorldMatrix());
  const float step = dt / mFlyDuration;
  SetTranslation(mCloth,
                 {at.x + mFlyVector.x * step, at.y + mFlyVector.y * step, at.z + mFlyVector.z * step});
}
