#pragma once
// What the cursor manager needs of the application: the arrow cursor it can show and the call
// that shows a cursor over the window (a null handle hides it).

#include "platform/window/Cursor.h"

class cCursorHost {
 public:
  virtual ~cCursorHost() = default;
  // Null when the system cannot make one.
  virtual HCURSOR GetArrowCursor() = 0;
  virtual void SetCursor(HCURSOR cursor) = 0;
};

