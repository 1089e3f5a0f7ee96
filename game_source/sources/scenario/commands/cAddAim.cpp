#include "sources/scenario/commands/cAddAim.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

namespace {

// Leading blanks, a sign and digits, as strtol reads them, held to the 32-bit range; 0 for a text
// that starts with none.
int32_t DecimalNumber(const std::string& text) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  return static_cast<int32_t>(
      std::clamp<long>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

void cAddAim::ParseItem(const cXmlNode& item) {
  mAims.push_back({GetXmlAttribute(item, "name", ""), DecimalNumber(GetXmlAttribute(item, "arg", "0"))});
}

void cAddAim::Start() {
  for (const cAim& aim : mAims) GetOwner()->AddAim(aim.name, aim.number);
}
