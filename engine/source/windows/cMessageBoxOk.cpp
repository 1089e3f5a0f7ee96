/*
 * Builds the OK box from its scene and binds its button. Both the button and Enter go through
 * Accept, which fires the handler before closing, so the handler runs while the box is still
 * working.
 */
#include "source/windows/cMessageBoxOk.h"

#include "source/impl/ControlInput.h"
#include "source/windows/SharedDialogs.h"

namespace {

const char* const kOkButton = "window_profile_small/ok";

}  // namespace

cMessageBoxOk::cMessageBoxOk() : cModalWindow(kObjectName, nullptr) {
  mOnOk = &RegisterEvent("on_ok");
  LoadScene("mb_ok");
  // A looping "working" keeps WorkingStep false, so the box stays open until it is accepted.
  ModelAnimation().SetLoop("working", true);
  SetCallback(kOkButton, "on_click", MakeDelegate(this, &cMessageBoxOk::OnOkClick));
  // The whole subtree gets the shared dialogs' sort, not just the root.
  SetSortRecursive(kSharedDialogOwnSort);
}

cMessageBoxOk::~cMessageBoxOk() { ForgetSharedDialog(this); }

bool cMessageBoxOk::HandleInput() {
  if (IsKeyPressed(kKeyEnter)) Accept();
  return false;
}

void cMessageBoxOk::Show(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onOk) {
  SetChildText(kMessageBoxTitle, title);
  SetChildText(kMessageBoxText, text);
  SetEventHandler("on_ok", onOk);
  MoveInSiblings(false);
  Open();
}

void cMessageBoxOk::OnOkClick(cGameObject*) { Accept(); }

void cMessageBoxOk::Accept() {
  // There is no state check here, unlike the yes/no box, so Enter or a click during appear or
  // disappear fires "on_ok" again.
  FireWithoutSender(*mOnOk);
  Close();
}
