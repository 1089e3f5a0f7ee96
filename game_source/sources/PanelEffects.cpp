/*
 * Fills a name-keyed map of panel effects from the "effect" children of an XML root. Each effect
 * is built from its particles, length and optional matrix attributes.
 */
#include "sources/PanelEffects.h"

#include <cstdlib>

#include "source/core/StringUtils.h"
#include "source/core/cXmlNode.h"

namespace {

cPanelEffect ReadEffect(const cXmlNode& element) {
  cPanelEffect effect;
  AssignParticleByName(effect.particles, GetXmlAttribute(element, "particles", ""));
  // atof gives 0 for text that is not a number.
  effect.length = static_cast<float>(std::atof(GetXmlAttribute(element, "length", "1.0").c_str()));
  // The matrix is set to identity first, so an absent "matrix" attribute leaves it as identity.
  D3DXMatrixIdentity(&effect.matrix);
  const std::string matrix = GetXmlAttribute(element, "matrix", "");
  if (!matrix.empty()) ReadMatrix12(matrix, effect.matrix);
  return effect;
}

}  // namespace

void ReadPanelEffects(const cXmlNode& root, cPanelEffectMap& effects) {
  for (const cXmlNode* element = root.FirstChild(); element != nullptr; element = element->Next()) {
    // Assigning through operator[] lets a later effect of the same name replace the earlier one;
    // elements with other names are skipped.
    if (element->Name() == "effect") effects[GetXmlAttribute(*element, "name", "")] = ReadEffect(*element);
  }
}
