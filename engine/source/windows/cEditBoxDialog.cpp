/*
 * Drives the shared one-line text prompt. The constructor registers three events, loads the scene
 * and binds the buttons and the edit box; Show fills the texts and binds the caller's handlers
 * before opening. Every text change recomputes the OK state from the trimmed text, and Enter
 * accepts only while OK is enabled. Accept and Cancel fire their event without a sender and close;
 * only Accept ends the input pass.
 */
#include "source/windows/cEditBoxDialog.h"

#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/windows/SharedDialogs.h"

namespace {

const char* const kLogFile = "source\\windows\\cEditBoxDialog";
const char* const kTitle = "window_profile_small_q/text_title";
const char* const kMessage = "window_profile_small_q/text_window";
const char* const kEditBox = "window_profile_small_q/edit_box";
const char* const kAcceptButton = "window_profile_small_q/ok";
const char* const kCancelButton = "window_profile_small_q/cancel";

}  // namespace

cEditBoxDialog::cEditBoxDialog() : cModalWindow(kObjectName, nullptr) {
  mOnAccept = &RegisterEvent("on_accept");
  mOnCancel = &RegisterEvent("on_cancel");
  mOnEdit = &RegisterEvent("on_edit");
  LoadScene("edit_box");
  ModelAnimation().SetLoop("working", true);
  SetCallback(kAcceptButton, "on_click", MakeDelegate(this, &cEditBoxDialog::OnOkClick));
  SetCallback(kCancelButton, "on_click", MakeDelegate(this, &cEditBoxDialog::OnCancelClick));
  SetCallback(kEditBox, "on_change", MakeDelegate(this, &cEditBoxDialog::OnTextChange));
  SetCallback(kEditBox, "on_enter", MakeDelegate(this, &cEditBoxDialog::OnEnter));
  SetSortRecursive(kSharedDialogOwnSort);
}

// Clears the shared slot that names this dialog, so GetEditBoxDialog stops returning it.
cEditBoxDialog::~cEditBoxDialog() { ForgetSharedDialog(this); }

// Enter is the edit box's to answer, after the keys typed before it in the same pass.
bool cEditBoxDialog::HandleInput() {
  // Escape cancels unless Enter came in the same pass; returning false leaves the keys to the
  // children, the edit box among them.
  if (!IsKeyPressed(kKeyEnter) && IsKeyPressed(DIK_ESCAPE)) Cancel();
  return false;
}

void cEditBoxDialog::Show(const std::u16string& title, const std::u16string& text, const std::string& editText,
                          const cObjectDelegateRef& onAccept, const cObjectDelegateRef& onCancel,
                          const cObjectDelegateRef& onEdit) {
  SetChildText(kTitle, title);
  SetChildText(kMessage, text);
  if (cGameObject* editBox = FindChildByPath(kEditBox)) editBox->SetString("text", editText);
  SetEventHandler("on_accept", onAccept);
  SetEventHandler("on_cancel", onCancel);
  SetEventHandler("on_edit", onEdit);
  MoveInSiblings(false);
  Open();
  LogAt(cLog::kInfo, kLogFile, 0, "Text prompt \"%s\" shown", ToUtf8(title).c_str());
}

// From here the windows below take clicks again.
void cEditBoxDialog::OnClosed() { LogAt(cLog::kInfo, kLogFile, 0, "Text prompt closed"); }

std::string cEditBoxDialog::GetTrimmedText() const { return ToUtf8(TrimmedWideText()); }

void cEditBoxDialog::OnOkClick(cGameObject*) { Accept(); }

void cEditBoxDialog::OnCancelClick(cGameObject*) { Cancel(); }

void cEditBoxDialog::OnEnter(cGameObject*) {
  // Enter while OK is disabled (blank text) does nothing, and the dialog stays open.
  if (mOkEnabled) Accept();
}

void cEditBoxDialog::OnTextChange(cGameObject*) {
  // Example: "  " trims to empty and disables OK; " ab " trims to "ab" and enables it.
  mOkEnabled = !TrimmedWideText().empty();
  if (cGameObject* ok = FindChildByPath(kAcceptButton)) ok->SetEnabled(mOkEnabled);
  // on_edit fires after the OK state is set, so its handler sees the new IsOkEnabled.
  FireWithoutSender(*mOnEdit);
}

// Accepting ends the scene's input pass, as a button's click does: the keys typed after the Enter
// that took the text go to no one.
void cEditBoxDialog::Accept() {
  FireWithoutSender(*mOnAccept);
  Close();
  if (cGameScene::IsAlive()) GetGameScene()->StopInputPass();
}

void cEditBoxDialog::Cancel() {
  FireWithoutSender(*mOnCancel);
  Close();
}

std::u16string cEditBoxDialog::TrimmedWideText() const {
  const cGameObject* editBox = FindChildByPath(kEditBox);
  // Without an edit box the text counts as empty, which keeps OK disabled.
  if (editBox == nullptr) return {};
  std::u16string text = ToWide(editBox->GetString("text"));
  TrimWide(text);
  return text;
}
