#pragma once
// "phone": a keypad whose keys hide while they are pressed. It has no solution: it ends through
// the skip button, the close button, an outside click or the cheat key.

#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGamePhone : public cMiniGameForm {
 public:
  explicit cMiniGamePhone(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Open() override;

  // "button_0", "button_1", ... up to the first missing number, then the named keys present.
  const std::vector<cGameObject*>& GetButtons() const { return mButtons; }
  cGameObject* GetHeldButton() const { return mHeld; }

 private:
  void ReleaseHeld();

  std::vector<cGameObject*> mButtons;
  cGameObject* mHeld = nullptr;
};
