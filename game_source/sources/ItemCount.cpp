/*
 * Splits scenario item names of the form "item#count" and reads the count from its leading digits,
 * capped at the int32 maximum.
 */
#include "sources/ItemCount.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kCountSeparator = '#';

}  // namespace

int32_t LeadingCount(std::string_view text) {
  int64_t count = 0;
  for (char digit : text) {
    if (digit < '0' || digit > '9') break;
    // Each step is clamped in 64 bits, so count * 10 + 9 stays in range: "99999999999" stops at
    // 2147483647 instead of wrapping.
    count = std::min<int64_t>(count * 10 + (digit - '0'), std::numeric_limits<int32_t>::max());
  }
  return static_cast<int32_t>(count);
}

cItemCount SplitItemCount(const std::string& name) {
  const size_t separator = name.find(kCountSeparator);
  if (separator == std::string::npos) return {name, 1};
  return {name.substr(0, separator), LeadingCount(std::string_view(name).substr(separator + 1))};
}
