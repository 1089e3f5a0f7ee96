#pragma once
// The three modal dialogs every caller shares: the OK box, the yes/no box and the edit-box dialog.
// CreateSharedDialogs makes them once (on the loading thread) and posts them under the scene's
// default camera; the show functions fill in the texts, bind the caller's handlers and open them.
// A dialog that is visible (also while it disappears) ignores a second show; before the dialogs
// exist the show functions do nothing. Handlers are invoked with no sender, so a handler bound to
// a button as well can tell the two apart. Everything but CreateSharedDialogs runs on the main
// thread.

#include <string>

#include "source/impl/cGameObject.h"

class cGameWindow;
class cMessageBoxOk;
class cMessageBoxYesNo;
class cEditBoxDialog;

// The sort a dialog gives its subtree when made, and the one CreateSharedDialogs raises it to.
inline constexpr int kSharedDialogOwnSort = 100;
inline constexpr int kSharedDialogSort = 200;
// The depth CreateSharedDialogs places them at, nearer than any other window: the depth test
// lets a nearer object (a menu's button) show through one drawn later, whatever their sorts.
inline constexpr float kSharedDialogDepth = -1700;

// The title and message fields of both message boxes' scenes.
inline constexpr const char* kMessageBoxTitle = "window_profile_small/text_title";
inline constexpr const char* kMessageBoxText = "window_profile_small/text_window";

// Makes each dialog that does not exist yet, sets it to kSharedDialogSort and kSharedDialogDepth
// and posts it under the default camera; it is attached at the scene's next update. A second
// call does nothing.
void CreateSharedDialogs();
// Closes each dialog that is visible.
void CloseSharedDialogs();
void SetSharedDialogsOpenSound(const std::string& soundName);

void ShowMessageOk(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onOk);
void ShowMessageYesNo(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onYes,
                      const cObjectDelegateRef& onNo);
// The edit text is UTF-8; setting it runs the dialog's text check (and "on_edit" as bound before).
void ShowEditDialog(const std::u16string& title, const std::u16string& text, const std::string& editText,
                    const cObjectDelegateRef& onAccept, const cObjectDelegateRef& onCancel,
                    const cObjectDelegateRef& onEdit);
// The edit box's text without blanks (codes of 32 or less) at either end, as UTF-8; empty without
// the dialog.
std::string GetEditDialogText();

// The dialogs; null until CreateSharedDialogs has made them and after they are deleted.
cMessageBoxOk* GetMessageBoxOk();
cMessageBoxYesNo* GetMessageBoxYesNo();
cEditBoxDialog* GetEditBoxDialog();

// Called by a dialog's destructor: the pointer that names it is cleared.
void ForgetSharedDialog(const cGameWindow* dialog);
