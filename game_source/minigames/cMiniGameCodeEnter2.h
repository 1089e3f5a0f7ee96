#pragma once
// "code_enter2": the code lock framed by "okno".

#include "minigames/cMiniGameCodeLock.h"

class cMiniGameCodeEnter2 : public cMiniGameCodeLock {
 public:
  static constexpr cCode kCode = {7, 1, 10};

  explicit cMiniGameCodeEnter2(cGameObject* parent);
};
