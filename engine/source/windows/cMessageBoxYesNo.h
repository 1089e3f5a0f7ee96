#pragma once
// The shared message box with yes and no buttons (scene "mb_yn"): while it works, the yes button
// or Enter fires "on_yes", the no button or Escape "on_no" (Enter wins), each with no sender, and
// closes the box. On a frame with Enter or Escape pressed its children take no input, whatever
// its state. Made once by CreateSharedDialogs and shown through ShowMessageYesNo.

#include <string>

#include "source/windows/cModalWindow.h"

class cMessageBoxYesNo : public cModalWindow {
 public:
  static constexpr const char* kObjectName = "Message Box (Yes/No )";

  // Builds the children from "mb_yn" when it exists; hidden, sort 100.
  cMessageBoxYesNo();
  ~cMessageBoxYesNo() override;

  bool HandleInput() override;

  // Fills the texts, binds "on_yes" then "on_no", moves the box to the end of its siblings and
  // opens it.
  void Show(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onYes,
            const cObjectDelegateRef& onNo);
  void OnYesClick(cGameObject* sender);
  void OnNoClick(cGameObject* sender);

 private:
  // Only while working: fires the answer and closes.
  void Answer(const cObjectDelegateRef& handler);

  cObjectDelegateRef* mOnYes;
  cObjectDelegateRef* mOnNo;
};
