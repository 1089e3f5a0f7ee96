/*
 * Records commands for a model that is not loaded yet, and ReplayOn applies them in a fixed order.
 */
#include "source/impl/cModelLoadRequest.h"

#include "source/impl/cGraphicsModel.h"

void cModelLoadRequest::AddPlay(const std::string& name) {
  mPlays.push_back(name);
  mPlay = true;
}

void cModelLoadRequest::ReplayOn(cGraphicsModel& model) const {
  for (const auto& [name, value] : mAnimSpeeds) model.SetAnimSpeed(name, value);
  for (const auto& [name, loop] : mLoops) model.SetLoop(name, loop);
  // An older play is tried only when the newer one did not become current, for instance when the
  // loaded mesh lacks that animation.
  for (auto play = mPlays.rbegin(); play != mPlays.rend(); ++play) {
    model.Play(*play);
    if (model.GetCurrentName() == *play) break;
  }
  if (!mPlay) model.Stop();
  if (mStartFraction >= 0) model.SetFraction(mStartFraction);
}
