/*
 * Parses entries into parallel item and count lists, and checks each pair against the panel's
 * inventory.
 */
#include "sources/scenario/commands/cIsInInventory.h"

#include "source/core/cXmlNode.h"
#include "sources/ItemCount.h"
#include "sources/cPanelSeam.h"

namespace {

constexpr char kCountSeparator = '#';

}  // namespace

void cIsInInventory::ParseItem(const cXmlNode& item) {
  const std::string name = GetXmlAttribute(item, "name", "");
  // Splitting at the last '#' lets item names contain '#': for example, "key#a#3" gives item
  // "key#a" and count 3.
  const size_t separator = name.rfind(kCountSeparator);
  if (separator == std::string::npos) {
    mItems.push_back(name);
    // A count of 0 is pushed so both lists stay the same length.
    mCounts.push_back(0);
    return;
  }
  mItems.push_back(name.substr(0, separator));
  mCounts.push_back(LeadingCount(std::string_view(name).substr(separator + 1)));
}

bool cIsInInventory::Holds() const {
  cPanelSeam* panel = GetPanelSeam();
  for (size_t entry = 0; entry < mItems.size(); ++entry) {
    // With no entries the condition holds even without a panel; otherwise a missing panel fails
    // it.
    if (panel == nullptr || !panel->HasInventory(mItems[entry], mCounts[entry])) return false;
  }
  return true;
}
