/*
 * Stores the target name and flags a pending location change for later processing.
 */
#include "sources/scenario/commands/cLocation.h"

#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

void cLocation::ParseItem(const cXmlNode& item) { mTarget = GetXmlAttribute(item, "name", ""); }

void cLocation::Start() {
  pendingLocationName = mTarget;
  locationChangePending = true;
}
