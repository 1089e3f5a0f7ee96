#pragma once
// The shared dialog that asks for one line of text (scene "edit_box"), used for player names.
// OK is enabled only while the edit box holds more than blanks (codes of 32 or less); then the OK
// button or Enter fires "on_accept", and the cancel button or Escape "on_cancel", each with no
// sender, and closes the dialog in any state; accepting ends the scene's input pass. Enter comes
// through the edit box, so the name accepted holds every key typed before it, and an Enter refused
// (OK disabled) leaves the keys after it to the box; Escape in the same pass as Enter is not taken.
// Every change of the text fires "on_edit". Made once by CreateSharedDialogs and shown through
// ShowEditDialog.

#include <string>

#include "source/windows/cModalWindow.h"

class cEditBoxDialog : public cModalWindow {
 public:
  static constexpr const char* kObjectName = "Edit Box";

  // Builds the children from "edit_box" when it exists; hidden, OK disabled, sort 100.
  cEditBoxDialog();
  ~cEditBoxDialog() override;

  // The children take input in every state.
  bool HandleInput() override;
  void OnClosed() override;

  // Fills the texts and the edit text (which runs the OK rule and fires "on_edit" as it was
  // bound before), then binds the three handlers, moves the dialog to the end of its siblings
  // and opens it.
  void Show(const std::u16string& title, const std::u16string& text, const std::string& editText,
            const cObjectDelegateRef& onAccept, const cObjectDelegateRef& onCancel, const cObjectDelegateRef& onEdit);
  // The edit box's text without blanks at either end, as UTF-8; empty without an edit box.
  std::string GetTrimmedText() const;
  bool IsOkEnabled() const { return mOkEnabled; }

  void OnOkClick(cGameObject* sender);
  void OnCancelClick(cGameObject* sender);
  void OnTextChange(cGameObject* sender);
  // The edit box's "on_enter".
  void OnEnter(cGameObject* sender);

 private:
  void Accept();
  void Cancel();
  std::u16string TrimmedWideText() const;

  cObjectDelegateRef* mOnAccept;
  cObjectDelegateRef* mOnCancel;
  cObjectDelegateRef* mOnEdit;
  bool mOkEnabled = false;
};
