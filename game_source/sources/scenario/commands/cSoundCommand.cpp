#include "sources/scenario/commands/cSoundCommand.h"

#include "source/core/cXmlNode.h"

void cSoundCommand::ParseItem(const cXmlNode& item) {
  AssignSoundByName(mSound, GetXmlAttribute(item, "name", ""));
}
