#pragma once
// The cursor manager's view of the real application window.

#include "source/impl/cCursorHost.h"

class cApplicationCursorHost : public cCursorHost {
 public:
  HCURSOR GetArrowCursor() override;
  // Nothing once the application is gone (at exit).
  void SetCursor(HCURSOR cursor) override;
};
