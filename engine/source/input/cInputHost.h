#pragma once
// What the input manager needs of the application: its activation listeners and the cursor.

#include "platform/window/WindowMessages.h"
#include "source/core/cDelegate.h"

class cInputHost {
 public:
  virtual ~cInputHost() = default;
  virtual void AddActivationListener(const cDelegateRef<bool>& listener) = 0;
  virtual void RemoveActivationListener(const cDelegateRef<bool>& listener) = 0;
  // The system cursor, in the window's client coordinates.
  virtual cPoint GetCursorPosition() = 0;
  // The client coordinates of the last mouse move the window was told of.
  virtual cPoint GetLastMousePosition() = 0;
};
