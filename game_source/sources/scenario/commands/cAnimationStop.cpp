/*
 * Stops the command's motion on the owner location's model and object channels, or stops every
 * animation and motion there when the motion is empty.
 */
#include "sources/scenario/commands/cAnimationStop.h"

#include "sources/cLocationForm.h"

void cAnimationStop::Start() {
  cLocationForm* owner = GetOwner();
  const std::string& motion = GetMotion();
  if (motion.empty()) {
    owner->ModelAnimation().StopAll();
    owner->ObjectAnimation().StopAll();
    return;
  }
  owner->ModelAnimation().Stop(motion);
  owner->ObjectAnimation().StopMotion(motion);
}
