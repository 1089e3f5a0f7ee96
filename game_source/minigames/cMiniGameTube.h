#pragma once
// "tube": a flute with five valves to press in a secret order, drawn anew at every opening. A
// press sounds the valve's note and fades it open; once the fade has ended the press is judged:
// a right one moves the progress indicator on, a wrong one closes every opened valve and starts
// over. After the fifth right press the "key" motion and "keys" play; once both have ended the
// jingle follows and the puzzle is solved.

#include <cstdint>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameTube : public cMiniGameForm {
 public:
  static constexpr int32_t kValves = 5;

  explicit cMiniGameTube(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  const std::vector<cGameObject*>& GetValves() const { return mValves; }
  const std::vector<cGameObject*>& GetOpenValves() const { return mValvesOn; }
  // The valve indexes (0-based) in the order to press them.
  const std::vector<int32_t>& GetOrder() const { return mOrder; }
  int32_t GetProgress() const { return mProgress; }
  cGameObject* GetPressedValve() const { return mPressed; }

 private:
  void ShowValvesClosed();
  void DrawOrder();
  void Press(size_t index);
  void Judge();
  void MoveOn();
  void StartOver(int32_t index);
  void PlayValveMotion(int32_t index, const std::string& state);
  void EnableValves();

  std::vector<cGameObject*> mIndicators;
  std::vector<cGameObject*> mValvesOn;
  std::vector<cGameObject*> mValves;
  std::vector<int32_t> mOrder;
  int32_t mProgress = 0;
  cGameObject* mPressed = nullptr;
};
