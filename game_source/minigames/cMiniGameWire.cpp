#include "minigames/cMiniGameWire.h"

#include <algorithm>
#include <string>

#include "source/impl/ControlInput.h"

cMiniGameWire::cMiniGameWire(cGameObject* parent) : cMiniGameForm("wire", parent) {
  BindSound("metal_cut", "metal_cut");
}

void cMiniGameWire::Open() {
  cMiniGameForm::Open();
  mCuts = 0;
  mPending = false;
}

bool cMiniGameWire::HandleInput() {
  if (IsSolved() || IsAnimating() || !IsLeftButtonPressed()) return false;
  ++mCuts;
  const std::string snip = "hit" + std::to_string(mCuts);
  PlayOnSubtree(snip);
  mPending = true;
  mSnipTime = 0;
  mSnipLength = std::max(ObjectAnimation().GetMotionLength(snip), ModelAnimation().GetLength(snip));
  return false;
}

void cMiniGameWire::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (mPending) mSnipTime += dt;
  if (mPending && IsPastBreakPoint()) {
    PlaySound("metal_cut");
    PlayOnSubtree("break" + std::to_string(mCuts));
    mPending = false;
  }
  if (mCuts >= kCuts && !IsAnimating() && !IsSolved()) Solve(kWinDelay);
}

// Measured on the snip alone: the skip charge's "fill", sought along beside it, would otherwise
// break the wire as soon as the charge is half full. A snip that plays nothing has nothing to wait
// for.
bool cMiniGameWire::IsPastBreakPoint() const {
  return mSnipLength <= 0 || mSnipTime / mSnipLength > kBreakPoint;
}

void cMiniGameWire::PlayOnSubtree(const std::string& name) {
  ObjectAnimation().PlayMotion(name);
  ModelAnimation().Play(name);
}
