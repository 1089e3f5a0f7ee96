/*
 * The constructor loads the element at once and ignores Load's result.
 */
#include "sources/scenario/cStateDeclaration.h"

cStateDeclaration::cStateDeclaration(const cXmlNode& element, cLocationForm* owner) : cScenarioCommand(owner) {
  Load(element);
}
