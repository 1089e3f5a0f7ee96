#include "sources/scenario/commands/cIsInInventory.h"

#include <algorithm>
#include <limits>

#include "source/core/cXmlNode.h"
#include "sources/cPanelSeam.h"

namespace {

constexpr char kCountSeparator = '#';

// The leading decimal digits; 0 when there are none. Large numbers stop at the largest count.
int32_t LeadingCount(std::string_view text) {
  int64_t count = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') break;
    count = std::min<int64_t>(count * 10 + (digit - '0'), std::numeric_limits<int32_t>::max());
  }
  return static_cast<int32_t>(count);
}

}  // namespace

void cIsInInventory::ParseItem(const cXmlNode& item) {
  const std::string name = GetXmlAttribute(item, "name", "");
  const size_t separator = name.rfind(kCountSeparator);
  if (separator == std::string::npos) {
    mItems.push_back(name);
    mCounts.push_back(0);
    return;
  }
  mItems.push_back(name.substr(0, separator));
  mCounts.push_back(LeadingCount(std::string_view(name).substr(separator + 1)));
}

bool cIsInInventory::Holds() const {
  cPanelSeam* panel = GetPanelSeam();
  for (size_t entry = 0; entry < mItems.size(); ++entry) {
    if (panel == nullptr || !panel->HasInventory(mItems[entry], mCounts[entry])) return false;
  }
  return true;
}
