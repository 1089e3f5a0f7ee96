#pragma once
// Shows the shared edit-box dialog in one statement:
// `cShowEditDialog(title, text, editText, onAccept, onCancel, onEdit);`.

#include <string>

#include "source/windows/SharedDialogs.h"

class cShowEditDialog {
 public:
  cShowEditDialog(const std::u16string& title, const std::u16string& text, const std::string& editText,
                  const cObjectDelegateRef& onAccept, const cObjectDelegateRef& onCancel,
                  const cObjectDelegateRef& onEdit) {
    ShowEditDialog(title, text, editText, onAccept, onCancel, onEdit);
  }
};
