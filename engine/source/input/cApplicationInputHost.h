#pragma once
// The input manager's view of the real application window.

#include "source/input/cInputHost.h"

class cApplicationInputHost : public cInputHost {
 public:
  void AddActivationListener(const cDelegateRef<bool>& listener) override;
  // Nothing once the application is gone (at exit).
  void RemoveActivationListener(const cDelegateRef<bool>& listener) override;
  cPoint GetCursorPosition() override;
  cPoint GetLastMousePosition() override;
};
