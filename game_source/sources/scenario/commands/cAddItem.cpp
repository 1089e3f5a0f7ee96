/*
 * Puts named location objects on the hidden-object list, or a given number of random groups when
 * the first name is "random".
 */
#include "sources/scenario/commands/cAddItem.h"

#include <cstdlib>

#include "source/core/cLog.h"
#include "sources/cLocationForm.h"

namespace {

const char* const kSourceFile = "sources\\scenario\\commands\\cAddItem";

}  // namespace

void cAddItem::Start() {
  cLocationForm* location = GetOwner();
  const std::vector<std::string>& names = GetNames();
  const bool random = !names.empty() && names.front() == kRandomItem;
  if (names.empty() || (random && names.size() < 2)) {
    LogAt(cLog::kWarning, kSourceFile, __LINE__, "Location '%s': additem names nothing to list",
          location->GetName().c_str());
    return;
  }
  if (random) {
    // strtoul reads the second name as decimal: "3" asks for three groups, and text without digits
    // gives 0.
    location->AddRandomIspyItems(static_cast<uint32_t>(std::strtoul(names[1].c_str(), nullptr, 10)));
    return;
  }
  for (const std::string& name : names) location->AddIspyItem(name);
}
