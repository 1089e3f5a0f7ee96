#pragma once
// "code_enter1": the code lock framed by "square".

#include "minigames/cMiniGameCodeLock.h"

class cMiniGameCodeEnter1 : public cMiniGameCodeLock {
 public:
  static constexpr cCode kCode = {4, 9, 2};

  explicit cMiniGameCodeEnter1(cGameObject* parent);
};
