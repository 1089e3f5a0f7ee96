#pragma once
// "bag": a combination lock of six rollers. A click turns the roller under it one step on through
// "hit1".."hit6" (a roller never turned stands at 6). Once all six stand at the combination and
// have stopped turning, the bag plays "open", then "victory", and closes with "win".

#include <array>
#include <map>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameBag : public cMiniGameForm {
 public:
  static constexpr int kRollers = 6;
  static constexpr int kPositions = 6;
  // The rollers' objects, in the order of the combination; the numbering skips 5.
  static constexpr std::array<const char*, kRollers> kRollerNames = {"code_1", "code_2", "code_3",
                                                                      "code_4", "code_6", "code_7"};
  static constexpr std::array<int, kRollers> kCombination = {2, 5, 1, 6, 3, 4};

  explicit cMiniGameBag(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // The rollers the scene has, in the order of kRollerNames.
  const std::vector<cGameObject*>& GetRollers() const { return mRollers; }
  // 1..kPositions; kPositions for a roller not turned since Open.
  int GetPosition(const std::string& roller) const;
  bool IsMatched() const { return mMatched; }
  bool IsOpenPlayed() const { return mOpenPlayed; }

 private:
  void Turn(cGameObject* roller);
  bool IsCombinationSet() const;
  bool IsAtRest();
  void PlayOpenOrFinish();

  std::vector<cGameObject*> mRollers;
  // Roller name to the motion of the position it stands at.
  std::map<std::string, std::string> mPositions;
  bool mMatched = false;
  bool mOpenPlayed = false;
};
