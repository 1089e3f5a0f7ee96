#pragma once
// One named state of a location's scenario: the root of a command tree, built from a child
// element of the scenario document's root. Its result stays empty, so on every pass its children
// are the commands without a result filter, tried in document order. Its keyword is not
// registered: a "state_declaration" element inside a scenario is skipped like any unknown one.

#include "sources/scenario/cScenarioCommand.h"

class cStateDeclaration : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "state_declaration";

  // Loads the element; a failed load keeps what was read before it.
  cStateDeclaration(const cXmlNode& element, cLocationForm* owner);

  const char* Keyword() const override { return kKeyword; }
};
