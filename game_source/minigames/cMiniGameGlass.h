#pragma once
// "glass": a pane broken in nine stages. Stage k is the group of pieces whose property `ring` is
// k; a click on a piece of the current stage plays "brake<k>" and "glass" once the previous break
// has ended. Hovering the current stage darkens its pieces. The input pass after the ninth break
// has ended solves the puzzle, which closes with "win" a second later.

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameGlass : public cMiniGameForm {
 public:
  static constexpr int32_t kStages = 9;
  static constexpr float kWinDelay = 1.0f;
  // The colour channels of the current stage's pieces while the pointer is over one of them.
  static constexpr float kHoverShade = 0.2f;

  explicit cMiniGameGlass(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Open() override;

  const std::vector<cGameObject*>& GetStagePieces(int32_t stage) const { return mRings[size_t(stage)]; }
  // The stages broken so far.
  int32_t GetStage() const { return mStage; }
  bool IsHovered() const { return mHovered; }

 private:
  // The first piece of the current stage under the pointer, or null.
  cGameObject* HitPiece() const;
  void Break();
  void SetHovered(bool hovered);

  std::array<std::vector<cGameObject*>, kStages> mRings;
  int32_t mStage = 0;
  bool mHovered = false;
};
