#include "source/windows/SharedDialogs.h"

#include <atomic>

#include "source/impl/cGameScene.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cMessageBoxOk.h"
#include "source/windows/cMessageBoxYesNo.h"

namespace {

// Written on the loading thread and read on the main thread.
std::atomic<cMessageBoxOk*> sMessageBoxOk{nullptr};
std::atomic<cMessageBoxYesNo*> sMessageBoxYesNo{nullptr};
std::atomic<cEditBoxDialog*> sEditBoxDialog{nullptr};

// The dialog is complete, sort included, before the main thread can reach it: through the post
// queue or through its pointer. A scene that is going deletes the dialog instead of posting it;
// the pointer is kept only under the lock that holds off the deletion of posted objects, so it
// never names a deleted dialog.
template <class Dialog>
void CreateDialog(std::atomic<Dialog*>& slot) {
  if (slot.load() != nullptr) return;
  auto* dialog = new Dialog();
  dialog->SetSortRecursive(kSharedDialogSort);
  D3DXMATRIX local = dialog->GetLocalMatrix();
  local._43 = kSharedDialogDepth;
  dialog->SetLocalMatrix(local);
  cGameScene* scene = GetGameScene();
  cAutoLock lock(scene->Lock());
  scene->AddObject(dialog, scene->GetDefaultCamera());
  if (cGameScene::IsAlive()) slot.store(dialog);
}

template <class Dialog>
void Forget(std::atomic<Dialog*>& slot, const cGameWindow* dialog) {
  Dialog* current = slot.load();
  if (current != nullptr && static_cast<const cGameWindow*>(current) == dialog) slot.compare_exchange_strong(current, nullptr);
}

// The dialog when it exists and is not showing.
template <class Dialog>
Dialog* Showable(const std::atomic<Dialog*>& slot) {
  Dialog* dialog = slot.load();
  return dialog != nullptr && !dialog->IsVisible() ? dialog : nullptr;
}

}  // namespace

void CreateSharedDialogs() {
  CreateDialog(sMessageBoxOk);
  CreateDialog(sMessageBoxYesNo);
  CreateDialog(sEditBoxDialog);
}

void CloseSharedDialogs() {
  for (cGameWindow* dialog : {static_cast<cGameWindow*>(sMessageBoxOk.load()),
                              static_cast<cGameWindow*>(sMessageBoxYesNo.load()),
                              static_cast<cGameWindow*>(sEditBoxDialog.load())}) {
    if (dialog != nullptr && dialog->IsVisible()) dialog->Close();
  }
}

void SetSharedDialogsOpenSound(const std::string& soundName) {
  for (cGameWindow* dialog : {static_cast<cGameWindow*>(sMessageBoxOk.load()),
                              static_cast<cGameWindow*>(sMessageBoxYesNo.load()),
                              static_cast<cGameWindow*>(sEditBoxDialog.load())}) {
    if (dialog != nullptr) dialog->SetOpenSound(soundName);
  }
}

void ShowMessageOk(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onOk) {
  if (cMessageBoxOk* box = Showable(sMessageBoxOk)) box->Show(title, text, onOk);
}

void ShowMessageYesNo(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onYes,
                      const cObjectDelegateRef& onNo) {
  if (cMessageBoxYesNo* box = Showable(sMessageBoxYesNo)) box->Show(title, text, onYes, onNo);
}

void ShowEditDialog(const std::u16string& title, const std::u16string& text, const std::string& editText,
                    const cObjectDelegateRef& onAccept, const cObjectDelegateRef& onCancel,
                    const cObjectDelegateRef& onEdit) {
  if (cEditBoxDialog* dialog = Showable(sEditBoxDialog)) {
    dialog->Show(title, text, editText, onAccept, onCancel, onEdit);
  }
}

std::string GetEditDialogText() {
  cEditBoxDialog* dialog = sEditBoxDialog.load();
  return dialog != nullptr ? dialog->GetTrimmedText() : std::string();
}

cMessageBoxOk* GetMessageBoxOk() { return sMessageBoxOk.load(); }
cMessageBoxYesNo* GetMessageBoxYesNo() { return sMessageBoxYesNo.load(); }
cEditBoxDialog* GetEditBoxDialog() { return sEditBoxDialog.load(); }

void ForgetSharedDialog(const cGameWindow* dialog) {
  Forget(sMessageBoxOk, dialog);
  Forget(sMessageBoxYesNo, dialog);
  Forget(sEditBoxDialog, dialog);
}
