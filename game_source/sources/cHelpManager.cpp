#include "sources/cHelpManager.h"

#include <atomic>

#include "source/core/cLog.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/windows/cModalWindow.h"
#include "sources/cGameProgress.h"

namespace {

const char* const kSourceFile = "sources\\cHelpManager";
const char* const kLightProperty = "light";

std::atomic<cHelpManager*> helpManager{nullptr};

// A shape that a pick can hit: a custom shape, a node that was found, or a mesh instance that
// holds a mesh.
bool HasPickShape(const cSceneNodeRef& collision) {
  return collision.GetShape() != nullptr || collision.GetNode() ||
         (collision.GetMesh() != nullptr && collision.GetMesh()->GetMesh());
}

// The object and every object above it are visible.
bool IsShownInTree(const cGameObject& object) {
  for (const cGameObject* above = &object; above != nullptr; above = above->GetParent()) {
    if (!above->IsVisible()) return false;
  }
  return true;
}

bool IsEmptyBox(const cAABB& box) { return box.min.x > box.max.x || box.min.y > box.max.y; }

}  // namespace

cHelpManager* GetHelpManager() { return helpManager.load(); }

cHelpManager::cHelpManager(cGameObject* parent) : cGameWindow(kObjectName, parent) {
  mHelpWindow = new cModalWindow(kHelpWindowName, this);
  if (!mHelpWindow->LoadScene(kHelpScene)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The scene %s is missing: help arrows show no arrow",
          kHelpScene);
  }
  for (const char* direction : {kDown, kLeft, kRight}) {
    cGameObject* arrow = mHelpWindow->FindChildByPath(std::string("arrow_") + direction);
    if (arrow != nullptr) mArrows[direction] = arrow;
  }
  helpManager.store(this);
}

cHelpManager::~cHelpManager() {
  cHelpManager* self = this;
  helpManager.compare_exchange_strong(self, nullptr);
}

cGameObject* cHelpManager::GetArrow(const std::string& direction) const {
  auto found = mArrows.find(direction);
  return found != mArrows.end() ? found->second : nullptr;
}

// Asking adds the name to the record as not shown yet.
bool cHelpManager::IsShownBefore(const std::string& name) const {
  return !name.empty() && currentProgress != nullptr && currentProgress->helpShown[name];
}

void cHelpManager::ShowHint(const std::string& name, cGameObject* anchor, const std::string& direction,
                            cGameObject* target) {
  if (IsShownBefore(name)) return;
  mDismissDelay = kDismissDelay;
  mHelpName = name;
  mHighlightTarget = target;
  mLoggedTargetHit = eTargetHit::kShape;
  if (target != nullptr) LogTargetFallback(TargetHit());
  mPulseUp = false;
  for (const auto& [key, arrow] : mArrows) arrow->SetVisible(false);
  if (anchor != nullptr) PlaceAtAnchor(*anchor, direction);
  mHelpWindow->SetSort(kSort);
  mHelpWindow->Open();
  SetModal(true);
  mShowing = true;
}

void cHelpManager::PlaceAtAnchor(cGameObject& anchor, const std::string& direction) {
  for (cGameObject* child : anchor.GetChildren()) child->SetString(kLightProperty, "true");
  if (cGameObject* arrow = GetArrow(direction)) {
    arrow->SetVisible(true);
    arrow->SetSortRecursive(kSort);
  }
  const D3DXMATRIX& at = anchor.GetWorldMatrix();
  D3DXMATRIX placement;
  D3DXMatrixTranslation(&placement, at._41, at._42, kDepth);
  mHelpWindow->SetWorldMatrix(placement);
}

bool cHelpManager::HandleInput() {
  if (mDismissDelay >= 0 || !mShowing || !IsLeftButtonPressed()) return false;
  if (mHighlightTarget != nullptr && !IsTargetClicked()) return false;
  Dismiss();
  PassClickOn();
  return false;
}

// A hidden target, or one with neither a shape nor a box, cannot be clicked: any click must do,
// or a slip in the data would keep the modal arrow up for good.
cHelpManager::eTargetHit cHelpManager::TargetHit() const {
  if (!IsShownInTree(*mHighlightTarget)) return eTargetHit::kAnyClick;
  if (HasPickShape(mHighlightTarget->Collision())) return eTargetHit::kShape;
  return IsEmptyBox(mHighlightTarget->GetLocalBox()) ? eTargetHit::kAnyClick : eTargetHit::kBox;
}

// The target may change while the arrow shows (it may be hidden), so the way is found at each
// click; each fallback is logged once per arrow.
bool cHelpManager::IsTargetClicked() {
  const eTargetHit hit = TargetHit();
  LogTargetFallback(hit);
  switch (hit) {
    case eTargetHit::kShape:
      return mHighlightTarget->Collision().HitTest(mHighlightTarget->GetLocalPickRay());
    case eTargetHit::kBox:
      return mHighlightTarget->GetObjectBoxHit();
    case eTargetHit::kAnyClick:
      break;
  }
  return true;
}

void cHelpManager::LogTargetFallback(eTargetHit hit) {
  if (hit == eTargetHit::kShape || hit == mLoggedTargetHit) return;
  mLoggedTargetHit = hit;
  const char* name = mHighlightTarget->GetName().c_str();
  if (hit == eTargetHit::kBox) {
    LogAt(cLog::kError, kSourceFile, __LINE__,
          "The help arrow's target %s has no collision shape: a click on its box dismisses the arrow", name);
  } else {
    LogAt(cLog::kError, kSourceFile, __LINE__,
          "The help arrow's target %s cannot be clicked: any click dismisses the arrow", name);
  }
}

void cHelpManager::Dismiss() {
  if (currentProgress != nullptr) currentProgress->helpShown[mHelpName] = true;
  mShowing = false;
  SetModal(false);
  mHelpWindow->Close();
  if (mHighlightTarget == nullptr) return;
  // Off the modal stack already: an ungated pass, or the button under the arrow would not take
  // the click.
  mHighlightTarget->DispatchInput(false);
  mHighlightTarget->SetColor(1, 1, 1, 1);
  mHighlightTarget = nullptr;
}

void cHelpManager::PassClickOn() {
  cGameScene* scene = GetGameScene();
  mPassingClick = true;
  scene->ProcessInput();
  scene->Update(0);
  mPassingClick = false;
  scene->ProcessInput();
  scene->Update(0);
  scene->StopInputPass();
}

void cHelpManager::Update(float dt) {
  cGameWindow::Update(dt);
  mDismissDelay -= dt;
  if (mHighlightTarget != nullptr) PulseTarget(dt);
}

void cHelpManager::PulseTarget(float dt) {
  float alpha = mHighlightTarget->GetColor().a;
  if (mPulseUp) {
    alpha += kPulseRate * dt;
    if (alpha >= kPulseHigh) {
      alpha = kPulseHigh;
      mPulseUp = false;
    }
  } else {
    alpha -= kPulseRate * dt;
    if (alpha <= kPulseLow) {
      alpha = kPulseLow;
      mPulseUp = true;
    }
  }
  const cColor& shown = mHighlightTarget->GetEffectiveColor();
  mHighlightTarget->SetColor(shown.r, shown.g, shown.b, alpha);
}

// An arrow still up leaves the modal stack with its window: a hidden window on top of the stack
// would keep every click from the game.
void cHelpManager::LeaveModalStack() {
  if (!cGameScene::IsAlive()) return;
  SetModal(false);
  mHelpWindow->SetModal(false);
}

void cHelpManager::Open() {
  mPassingClick = false;
  LeaveModalStack();
  mHelpWindow->SetVisible(false);
  cGameWindow::Open();
  mShowing = false;
}

void cHelpManager::Close() {
  LeaveModalStack();
  cGameWindow::Close();
}
