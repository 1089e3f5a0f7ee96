#pragma once
// "l6_box": a keypad of ten digit keys and two more ("button_p", "button_on") over a display of
// four places. A pressed key hides until the mouse button is let go. Typing the code as a whole
// entry of four digits solves it (it closes with "win" 1 s later); a fifth digit after four wrong
// ones clears the entry without keeping that digit.

#include <cstddef>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameL6Box : public cMiniGameForm {
 public:
  static constexpr const char* kCode = "8064";
  static constexpr size_t kDigitKeys = 10;
  static constexpr size_t kPlaces = 4;
  static constexpr float kWinDelay = 1.0f;
  // Shown on the places not yet typed.
  static constexpr char kBlank = ' ';

  explicit cMiniGameL6Box(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Open() override;

  // "button_0".."button_9", then "button_p" and "button_on" when present.
  const std::vector<cGameObject*>& GetButtons() const { return mButtons; }
  // "code1", "code2", ... up to the first missing number.
  const std::vector<cGameObject*>& GetDisplay() const { return mDisplay; }
  cGameObject* GetHeldButton() const { return mHeld; }
  const std::string& GetEntry() const { return mEntry; }

 private:
  void Press(size_t key);
  void Enter(size_t digit);
  void ReleaseHeld();
  void RefreshDisplay();

  std::vector<cGameObject*> mButtons;
  std::vector<cGameObject*> mDisplay;
  cGameObject* mHeld = nullptr;
  std::string mEntry;
};
