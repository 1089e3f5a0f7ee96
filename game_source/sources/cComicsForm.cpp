/*
 * Plays "show" on the object and model channels, split into equal parts that clicks step through.
 * Once nothing animates, the press-key line fades in, and the next click clears mKeepOpen so that
 * Update closes the form. Open leaves the start of "show" to the first Update in the working
 * state.
 */
#include "sources/cComicsForm.h"

#include <algorithm>
#include <cstdlib>

#include "platform/render/D3dxMath.h"
#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameText.h"
#include "source/windows/SharedDialogs.h"

namespace {

const char* const kSourceFile = "sources\\cComicsForm";
const char* const kShow = "show";

}  // namespace

cComicsForm::cComicsForm(const std::string& name, cGameObject* parent) : cPopupForm(name, parent) {
  LoadScene(name);
  cGameObject* root = FindChild("root");
  if (root == nullptr) LogAt(cLog::kError, kSourceFile, __LINE__, "The comic %s has no root", name.c_str());
  mPressKey = new cGameText("press_key", root != nullptr ? root : this);
  mPressKey->SetString("alignment", "cb");
  mPressKey->SetString("font_id", "22");
  mPressKey->SetString("text_id", "press_any_key");
  D3DXMATRIX place;
  D3DXMatrixTranslation(&place, 0, 10, -500);
  mPressKey->SetWorldMatrix(place);
  int parts = root != nullptr ? std::atoi(root->GetString("parts").c_str()) : 1;
  if (parts < 1) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The comic %s has %d parts: it is shown as one", name.c_str(), parts);
    parts = 1;
  }
  const float showLength = ObjectAnimation().GetMotionLength(kShow);
  if (showLength <= 0) LogAt(cLog::kError, kSourceFile, __LINE__, "The comic %s has no motion show", name.c_str());
  // Example: a 6-second "show" with 3 parts gives 2-second parts; a missing motion gives 0, so
  // SkipToNextPart does nothing.
  mPartLength = std::max(showLength, 0.0f) / float(parts);
  SetSortRecursive(kSort);
}

void cComicsForm::Open() {
  CloseSharedDialogs();
  cPopupForm::Open();
  mPressKey->SetColor(1, 1, 1, 0);
  mFading = false;
  mShowPending = true;
  PlaceAtDepth(kDepth);
}

bool cComicsForm::HandleInput() {
  if (IsLeftButtonPressed()) {
    if (mFading) {
      mKeepOpen = false;
    } else {
      SkipToNextPart();
    }
  }
  return false;
}

void cComicsForm::SkipToNextPart() {
  if (mPartLength <= 0) return;
  const float elapsed = ObjectAnimation().GetMaxCurrentTime();
  // Example: with 2-second parts, elapsed 4.5 gives int(2.25)+1 = 3, so the seek goes to 6;
  // elapsed exactly 4 also goes to 6.
  const float next = float(int(elapsed / mPartLength) + 1) * mPartLength;
  ObjectAnimation().SeekMotion(kShow, next);
  const float modelLength = ModelAnimation().GetLength(kShow);
  // The model channel takes a fraction of its own length, hence the division.
  if (modelLength > 0) ModelAnimation().SetPosition(kShow, next / modelLength);
}

void cComicsForm::Update(float dt) {
  cPopupForm::Update(dt);
  // A close asked for by the click is carried out only once the popup is in its working state.
  if (!mKeepOpen && GetState() == kWorking) Close();
  if (mShowPending && GetState() == kWorking) {
    mShowPending = false;
    ModelAnimation().Play(kShow);
    ObjectAnimation().PlayMotion(kShow);
    // Returning here skips the IsAnimating check in the frame the motions start, so the fade
    // cannot begin before they run.
    return;
  }
  if (mFading) {
    mFadeTimer -= dt;
    const float left = std::clamp(mFadeTimer / kFadeTime, 0.0f, 1.0f);
    // left falls from 1 to 0, so alpha rises: with 0.4 s of 0.8 left the line is half opaque.
    mPressKey->SetColor(1, 1, 1, 1 - left);
  } else if (!IsAnimating()) {
    mFading = true;
    mFadeTimer = kFadeTime;
  }
}
