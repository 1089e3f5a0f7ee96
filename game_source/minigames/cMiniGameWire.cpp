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
  PlayOnSubtree("hit" + std::to_string(mCuts));
  mPending = true;
  return false;
}

void cMiniGameWire::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (mPending && IsPastBreakPoint()) {
    PlaySound("metal_cut");
    PlayOnSubtree("break" + std::to_string(mCuts));
    mPending = false;
  }
  if (mCuts >= kCuts && !IsAnimating() && !IsSolved()) Solve(kWinDelay);
}

// A snip that plays nothing has nothing to wait for.
bool cMiniGameWire::IsPastBreakPoint() const {
  const float length = std::max(ModelAnimation().GetMaxPlayingLength(), ObjectAnimation().GetMaxCurrentLength());
  if (length <= 0) return true;
  const float time = std::max(ModelAnimation().GetMaxPlayingTime(), ObjectAnimation().GetMaxCurrentTime());
  return time / length > kBreakPoint;
}

void cMiniGameWire::PlayOnSubtree(const std::string& name) {
  ObjectAnimation().PlayMotion(name);
  ModelAnimation().Play(name);
}
