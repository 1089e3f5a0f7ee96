/*
 * Runs the glass puzzle as a nine-stage machine. The constructor groups pieces by their ring
 * property, and Open restores full colour and stage 0. HandleInput hit-tests only the current
 * stage, breaking it on a press or else toggling its hover shade. Input is ignored while any
 * subtree motion plays, so each break must end before the next can start.
 */
#include "minigames/cMiniGameGlass.h"

#include <string>

#include "source/impl/ControlInput.h"

cMiniGameGlass::cMiniGameGlass(cGameObject* parent) : cMiniGameForm("glass", parent) {
  for (int32_t stage = 0; stage < kStages; ++stage) {
    // Stage 0 collects pieces whose ring property reads "1", so the property counts from 1.
    CollectChildrenByProperty(mRings[size_t(stage)], "ring", std::to_string(stage + 1));
  }
  BindSound("glass", "glass_crash");
}

void cMiniGameGlass::Open() {
  cMiniGameForm::Open();
  for (const auto& pieces : mRings) {
    for (cGameObject* piece : pieces) piece->SetColor(1, 1, 1, 1);
  }
  mStage = 0;
  mHovered = false;
}

bool cMiniGameGlass::HandleInput() {
  if (IsSolvedFlag() || IsSubtreePlaying()) return false;
  // Checked before HitPiece, which indexes mRings by mStage.
  if (mStage >= kStages) {
    Solve(kWinDelay);
    return false;
  }
  const bool over = HitPiece() != nullptr;
  if (over && IsLeftButtonPressed()) {
    Break();
    return false;
  }
  if (over != mHovered) SetHovered(over);
  return false;
}

cGameObject* cMiniGameGlass::HitPiece() const {
  for (cGameObject* piece : mRings[size_t(mStage)]) {
    if (piece->Collision().HitTest(piece->GetLocalPickRay())) return piece;
  }
  return nullptr;
}

void cMiniGameGlass::Break() {
  PlayOnBothChannels("brake" + std::to_string(mStage + 1));
  PlaySound("glass");
  // Clearing mHovered lets the next pass darken the new stage if the pointer is already over it.
  ++mStage;
  mHovered = false;
}

void cMiniGameGlass::SetHovered(bool hovered) {
  mHovered = hovered;
  const float shade = hovered ? kHoverShade : 1.0f;
  for (cGameObject* piece : mRings[size_t(mStage)]) piece->SetColor(shade, shade, shade, 1);
}
