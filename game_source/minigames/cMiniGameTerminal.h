#pragma once
// "terminal": a keypad of ten `button` keys ("button0".."button9") over a display of six places
// ("code0".."code5") that show "0" where nothing is typed yet. The sixth digit judges the entry:
// the code plays "correct" and closes with "win" once it has played; anything else plays
// "mistake", during which keys are not taken, and clears the entry when it has ended.

#include <cstddef>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameTerminal : public cMiniGameForm {
 public:
  static constexpr const char* kCode = "420716";
  static constexpr size_t kPlaces = 6;
  static constexpr char kBlank = '0';

  explicit cMiniGameTerminal(cGameObject* parent);

  // The keys take input through their own "on_click".
  bool HandleInput() override { return false; }
  void Update(float dt) override;
  void Open() override;

  const std::vector<cGameObject*>& GetButtons() const { return mButtons; }
  const std::vector<cGameObject*>& GetDisplay() const { return mDisplay; }
  const std::string& GetEntry() const { return mEntry; }

 private:
  void OnButtonClick(cGameObject* sender);
  void Judge();
  void RefreshDisplay();

  std::vector<cGameObject*> mButtons;
  std::vector<cGameObject*> mDisplay;
  std::string mEntry;
};
