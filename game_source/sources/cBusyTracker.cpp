/*
 * Answers whether anything a scenario command started is still running. It checks the tracked fade
 * serials against the owner's fade list, the tracked motion names against the owner's two
 * animations, and whether the tracked sound is still playing.
 */
#include "sources/cBusyTracker.h"

#include <algorithm>

#include "source/impl/cGameObject.h"
#include "source/sound/cSoundSet.h"

void cBusyTracker::Clear() {
  mTrackedFades.clear();
  mMotions.clear();
  mSound = cSoundResourceRef();
}

bool cBusyTracker::IsBusy() const {
  if (IsFadeRunning() || IsMotionPlaying()) return true;
  // A tracked sound was started through the sound set, so it exists when one is tracked.
  return mSound && cSoundSet::IsAlive() && GetSoundSet()->IsPlaying(mSound);
}

bool cBusyTracker::IsFadeRunning() const {
  return std::any_of(mFades.begin(), mFades.end(), [this](const cLocationFade& fade) {
    // Fades are matched by serial, so a finished fade that has left the owner's list no longer
    // counts.
    return std::find(mTrackedFades.begin(), mTrackedFades.end(), fade.serial) != mTrackedFades.end();
  });
}

bool cBusyTracker::IsMotionPlaying() const {
  return std::any_of(mMotions.begin(), mMotions.end(), [this](const std::string& motion) {
    return mOwner->ObjectAnimation().IsMotionPlaying(motion) || mOwner->ModelAnimation().IsPlaying(motion);
  });
}
