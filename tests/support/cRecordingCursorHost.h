#pragma once
// A cursor host that records the cursors it is given. Its arrow is a handle of its own that never
// reaches the system.

#include <vector>

#include "source/impl/cCursorHost.h"

class cRecordingCursorHost : public cCursorHost {
 public:
  HCURSOR GetArrowCursor() override { return arrow; }
  void SetCursor(HCURSOR cursor) override { given.push_back(cursor); }

  HCURSOR arrow = reinterpret_cast<HCURSOR>(&arrowStandIn);
  std::vector<HCURSOR> given;

 private:
  static inline char arrowStandIn = 0;
};
