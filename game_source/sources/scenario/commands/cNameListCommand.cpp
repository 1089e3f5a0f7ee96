/*
 * Collects every item's name in order, keeping duplicates and empty names.
 */
#include "sources/scenario/commands/cNameListCommand.h"

#include "source/core/cXmlNode.h"

void cNameListCommand::ParseItem(const cXmlNode& item) {
  mNames.push_back(GetXmlAttribute(item, "name", ""));
}
