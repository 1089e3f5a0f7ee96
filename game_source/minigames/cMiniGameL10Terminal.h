#pragma once
// "l10_terminal": push buttons of which at most two stay pressed (a pressed button hides). A
// third press releases the one pressed longest ago, a second press on a pressed button releases
// it. Holding exactly the answer pair, in either order, solves it; it closes with "win" 1 s later.

#include <array>
#include <cstddef>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameL10Terminal : public cMiniGameForm {
 public:
  static constexpr float kWinDelay = 1.0f;
  // Places in the button list: "button_3" and "button_in" of the demo's scene.
  static constexpr std::array<size_t, 2> kAnswer = {3, 6};

  explicit cMiniGameL10Terminal(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  // Releases every button: the ones left pressed at the last close show again.
  void Open() override;

  // "button_0", "button_1", ... up to the first missing number, then "button_in" and
  // "button_number" when present.
  const std::vector<cGameObject*>& GetButtons() const { return mButtons; }
  cGameObject* GetOlderPressed() const { return mOlder; }
  cGameObject* GetNewerPressed() const { return mNewer; }

 private:
  void Press(cGameObject* button);
  bool IsAnswerHeld() const;
  cGameObject* AnswerButton(size_t which) const;

  std::vector<cGameObject*> mButtons;
  cGameObject* mOlder = nullptr;
  cGameObject* mNewer = nullptr;
};
