/*
 * Builds the yes/no box from its scene and routes both buttons and both keys through Answer.
 * Answer only acts while the box works, then fires the chosen handler and closes. This guard is
 * what keeps one question from being answered twice: the first answer moves the box to kDisappear,
 * so a second click or key press during the disappear animation does nothing.
 */
#include "source/windows/cMessageBoxYesNo.h"

#include "platform/input/KeyCodes.h"
#include "source/impl/ControlInput.h"
#include "source/windows/SharedDialogs.h"

namespace {

const char* const kYesButton = "window_profile_small/yes";
const char* const kNoButton = "window_profile_small/no";

}  // namespace

cMessageBoxYesNo::cMessageBoxYesNo() : cModalWindow(kObjectName, nullptr) {
  mOnYes = &RegisterEvent("on_yes");
  mOnNo = &RegisterEvent("on_no");
  LoadScene("mb_yn");
  // A looping "working" keeps the box open until one of the answers closes it.
  ModelAnimation().SetLoop("working", true);
  SetCallback(kYesButton, "on_click", MakeDelegate(this, &cMessageBoxYesNo::OnYesClick));
  SetCallback(kNoButton, "on_click", MakeDelegate(this, &cMessageBoxYesNo::OnNoClick));
  SetSortRecursive(kSharedDialogOwnSort);
}

cMessageBoxYesNo::~cMessageBoxYesNo() { ForgetSharedDialog(this); }

bool cMessageBoxYesNo::HandleInput() {
  const bool enter = IsKeyPressed(kKeyEnter);
  const bool escape = IsKeyPressed(DIK_ESCAPE);
  // Both keys are read before either is handled, so a frame with Enter and Escape together answers
  // yes.
  if (enter) {
    Answer(*mOnYes);
  } else if (escape) {
    Answer(*mOnNo);
  }
  return enter || escape;
}

void cMessageBoxYesNo::Show(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onYes,
                            const cObjectDelegateRef& onNo) {
  SetChildText(kMessageBoxTitle, title);
  SetChildText(kMessageBoxText, text);
  // Each Show replaces the handlers of the previous question, so an answer only reaches the caller
  // that asked last.
  SetEventHandler("on_yes", onYes);
  SetEventHandler("on_no", onNo);
  MoveInSiblings(false);
  Open();
}

void cMessageBoxYesNo::OnYesClick(cGameObject*) { Answer(*mOnYes); }

void cMessageBoxYesNo::OnNoClick(cGameObject*) { Answer(*mOnNo); }

void cMessageBoxYesNo::Answer(const cObjectDelegateRef& handler) {
  // Example: a yes click fires "on_yes" and Close enters kDisappear; a no click on the next frame
  // sees kDisappear and returns here.
  if (GetState() != kWorking) return;
  FireWithoutSender(handler);
  Close();
}
