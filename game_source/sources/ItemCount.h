#pragma once
// An inventory item named with a count, as scenarios write it: "coin#5" is five coins, "coin#" none
// and "coin" one.

#include <cstdint>
#include <string>
#include <string_view>

struct cItemCount {
  std::string item;
  int32_t count = 1;
};

// Split at the first "#": the item before it, the count from the leading decimal digits after it;
// the whole name and 1 without "#".
cItemCount SplitItemCount(const std::string& name);
// The leading decimal digits; 0 when there are none. Large numbers stop at the largest count.
int32_t LeadingCount(std::string_view text);
