/*
 * Plays the motion on both channels and marks it looping on each, adding nothing to the busy
 * tracking.
 */
#include "sources/scenario/commands/cAnimationLoop.h"

#include "sources/cLocationForm.h"

void cAnimationLoop::Start() {
  cLocationForm* owner = GetOwner();
  const std::string& motion = GetMotion();
  owner->ModelAnimation().Play(motion);
  owner->ModelAnimation().SetLoop(motion, true);
  owner->ObjectAnimation().PlayMotion(motion);
  owner->ObjectAnimation().SetMotionLoop(motion, true);
}
