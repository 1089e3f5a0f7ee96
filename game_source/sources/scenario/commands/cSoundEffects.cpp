#include "sources/scenario/commands/cSoundEffects.h"

#include <cstdlib>

#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

namespace {

// The attribute read as a decimal number; the fallback when the item has no such attribute.
float ReadNumber(const cXmlNode& item, const char* attribute, float fallback) {
  if (item.GetAttribute(attribute) == nullptr) return fallback;
  return static_cast<float>(std::strtod(GetXmlAttribute(item, attribute, "").c_str(), nullptr));
}

}  // namespace

void cSoundEffects::ParseItem(const cXmlNode& item) {
  cLocationForm* owner = GetOwner();
  if (!mConfigured) {
    owner->SetRandomSoundPeriod(ReadNumber(item, "name", kDefaultPeriod));
    mConfigured = true;
    return;
  }
  owner->AddRandomSound(GetXmlAttribute(item, "name", ""), ReadNumber(item, "arg", kDefaultWeight));
}
