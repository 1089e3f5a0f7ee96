/*
 * Keeps the last item's name as the motion to play.
 */
#include "sources/scenario/commands/cMotionCommand.h"

#include "source/core/cXmlNode.h"

void cMotionCommand::ParseItem(const cXmlNode& item) { mMotion = GetXmlAttribute(item, "name", ""); }
