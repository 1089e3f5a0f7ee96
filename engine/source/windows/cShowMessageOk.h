#pragma once
// Shows the shared OK box in one statement: `cShowMessageOk(title, text, handler);`.

#include <string>

#include "source/windows/SharedDialogs.h"

class cShowMessageOk {
 public:
  cShowMessageOk(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onOk) {
    ShowMessageOk(title, text, onOk);
  }
};
