#include "sources/scenario/commands/cSoundEffects.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cSoundEffects";

// The attribute read as a decimal number; the fallback when the item has no such attribute.
float ReadNumber(const cXmlNode& item, const char* attribute, float fallback) {
  if (item.GetAttribute(attribute) == nullptr) return fallback;
  return static_cast<float>(std::strtod(GetXmlAttribute(item, attribute, "").c_str(), nullptr));
}

// The whole text (blanks around it aside) as a finite decimal number; none otherwise.
std::optional<float> WholeNumber(std::string text) {
  TrimBlanks(text);
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value)) return std::nullopt;
  return static_cast<float>(value);
}

}  // namespace

// A period that is not a number would read as 0 and a sound would play every frame: it plays none,
// and the log says why.
void cSoundEffects::ParseItem(const cXmlNode& item) {
  cLocationForm* owner = GetOwner();
  if (!mConfigured) {
    mConfigured = true;
    if (item.GetAttribute("name") == nullptr) {
      owner->SetRandomSoundPeriod(kDefaultPeriod);
      return;
    }
    const std::string text = GetXmlAttribute(item, "name", "");
    const std::optional<float> period = WholeNumber(text);
    if (!period) {
      LogAt(cLog::kError, kSourceFile, __LINE__,
            "Location '%s': the sound_effects period '%s' is not a number; no ambient sound plays",
            owner->GetName().c_str(), text.c_str());
    }
    owner->SetRandomSoundPeriod(period.value_or(0));
    return;
  }
  owner->AddRandomSound(GetXmlAttribute(item, "name", ""), ReadNumber(item, "arg", kDefaultWeight));
}
