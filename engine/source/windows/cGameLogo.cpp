/*
 * Runs each start-up logo. Construction builds it from its scene, places it in depth and posts it
 * to the scene. State changes keep its shared shown flag current and pass control to the next
 * window of the chain. A click cuts the logo short once its skip timer has run out. The next
 * window's "logo_end" property is written "false" at construction and "true" when the logo is
 * done.
 */
#include "source/windows/cGameLogo.h"

#include <algorithm>

#include "source/core/cLog.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "source/windows/SharedDialogs.h"

namespace {

const char* const kLogFile = "source\\windows\\cGameLogo";
const char* const kLogoEnd = "logo_end";

// The longest current animation of the subtree on either channel, and how far it has come.
float LongestCurrentLength(cGameObject& object) {
  return std::max(object.ModelAnimation().GetMaxPlayingLength(), object.ObjectAnimation().GetMaxCurrentLength());
}

float LatestCurrentTime(cGameObject& object) {
  return std::max(object.ModelAnimation().GetMaxPlayingTime(), object.ObjectAnimation().GetMaxCurrentTime());
}

}  // namespace

cGameLogo::cGameLogo(const LogoRecord& record, cGameWindow* next) : cGameWindow(record.name, nullptr), mNext(next) {
  LoadScene(record.name);
  SetNextLogoEnd("false");
  D3DXMATRIX placement;
  D3DXMatrixTranslation(&placement, 0, 0, kDepth);
  SetLocalMatrix(placement);
  GetGameScene()->AddObject(this, GetGameScene()->GetDefaultCamera());
}

// Cleared here so the loading thread, which may hold the flag past this point, sees the logo as
// gone.
cGameLogo::~cGameLogo() { mShown->store(false); }

bool cGameLogo::HandleInput() {
  const int32_t state = GetState();
  // The timer starts at kSkipDelay and drops below zero only after that many seconds of updates. A
  // logo that is already disappearing or done ignores clicks.
  if (mSkipTimer < 0 && IsLeftButtonPressed() && state != kDisappear && state != kDone) SkipByClick();
  return false;
}

void cGameLogo::Update(float dt) {
  cGameWindow::Update(dt);
  mSkipTimer -= dt;
}

void cGameLogo::EnterState(int32_t state) {
  cGameWindow::EnterState(state);
  // Every state change republishes visibility for readers on the loading thread.
  mShown->store(IsVisible());
  switch (state) {
    case kWorking:
      if (GetChildren().empty()) Close();
      break;
    case kDisappear:
      if (mNext == nullptr) break;
      LogAt(cLog::kInfo, kLogFile, 0, "Proceeding to \"%s\"", mNext->GetName().c_str());
      mNext->Open();
      break;
    case kDone:
      SetNextLogoEnd("true");
      CloseSharedDialogs();
      break;
    default:
      break;
  }
}

void cGameLogo::SkipByClick() {
  const double time = LatestCurrentTime(*this);
  const double length = LongestCurrentLength(*this);
  Close();
  // Without an animation there is nothing to mirror: the disappear animation plays whole.
  const double fraction = length > 0 ? 1.0 - time / length : 0.0;
  ModelAnimation().SetPositionAll(float(fraction));
  // The length is read again after Close, so the seek uses the length of the animation then
  // current. Clicked at 1 s of a 4 s animation, the fraction is 0.75, and a 2 s disappear starts
  // at 1.5 s.
  ObjectAnimation().SeekMotion("disappear", float(LongestCurrentLength(*this) * fraction));
}

void cGameLogo::SetTexture(const cTextureResourceRef& texture) {
  if (!texture) {
    LogAt(cLog::kInfo, kLogFile, 0, "GameLogo: texture not found");
    return;
  }
  cGameObject* logo = FindChildRecursive("logo");
  if (logo == nullptr || logo->GetModel() == nullptr) return;
  cMeshInstance* mesh = logo->GetModel()->GetMeshInstance();
  if (mesh == nullptr || mesh->GetSubsets().empty()) return;
  mesh->GetSubsets()[0].SetTextureResource(0, texture.Get());
}

void cGameLogo::SetNextLogoEnd(const char* value) {
  if (mNext != nullptr) mNext->SetString(kLogoEnd, value);
}
