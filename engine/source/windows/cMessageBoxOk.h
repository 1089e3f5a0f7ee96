#pragma once
// The shared message box with one OK button (scene "mb_ok"): the OK button or Enter fires
// "on_ok" with no sender and closes the box, in any state. Made once by CreateSharedDialogs and
// shown through ShowMessageOk.

#include <string>

#include "source/windows/cModalWindow.h"

class cMessageBoxOk : public cModalWindow {
 public:
  static constexpr const char* kObjectName = "Message Box ( Ok )";

  // Builds the children from "mb_ok" when it exists; hidden, sort 100.
  cMessageBoxOk();
  ~cMessageBoxOk() override;

  // Enter accepts; the children take input in every state.
  bool HandleInput() override;

  // Fills the texts, binds the handler to "on_ok", moves the box to the end of its siblings and
  // opens it.
  void Show(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onOk);
  void OnOkClick(cGameObject* sender);

 private:
  void Accept();

  cObjectDelegateRef* mOnOk;
};
