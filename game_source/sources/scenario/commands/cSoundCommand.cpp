#include "sources/scenario/commands/cSoundCommand.h"

#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

// Points the command's sound at the named resource, labelling the request with the owning
// location.
void cSoundCommand::ParseItem(const cXmlNode& item) {
  // Falls back to a generic label when no owner is set.
  const std::string requester = GetOwner() != nullptr ? "the scenario of " + GetOwner()->GetName() : "a scenario";
  AssignNamedSound(mSound, GetXmlAttribute(item, "name", ""), requester);
}
