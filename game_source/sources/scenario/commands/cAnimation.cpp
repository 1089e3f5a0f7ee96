/*
 * Starts the motion on the model and object channels and tracks it as busy unless either channel
 * loops it.
 */
#include "sources/scenario/commands/cAnimation.h"

#include "sources/cLocationForm.h"

void cAnimation::Start() {
  cLocationForm* owner = GetOwner();
  const std::string& motion = GetMotion();
  // Cleared first, so afterwards at most this motion is tracked.
  owner->ClearBusy();
  owner->ModelAnimation().Play(motion);
  owner->ObjectAnimation().PlayMotion(motion);
  if (owner->ModelAnimation().IsPlayingFlagged(motion) || owner->ObjectAnimation().IsMotionLooping(motion))
    return;
  owner->Busy().AddMotion(motion);
}
