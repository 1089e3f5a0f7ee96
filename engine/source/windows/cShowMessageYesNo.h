#pragma once
// Shows the shared yes/no box in one statement: `cShowMessageYesNo(title, text, onYes, onNo);`.

#include <string>

#include "source/windows/SharedDialogs.h"

class cShowMessageYesNo {
 public:
  cShowMessageYesNo(const std::u16string& title, const std::u16string& text, const cObjectDelegateRef& onYes,
                    const cObjectDelegateRef& onNo) {
    ShowMessageYesNo(title, text, onYes, onNo);
  }
};
