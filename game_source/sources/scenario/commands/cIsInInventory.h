#pragma once
// The scenario command "isininventory": "true" when the panel's inventory holds every entry. An
// item's "name" is split at its last "#": the item, then the least count read from the leading
// digits after it (0 when there are none, or without "#": then the item only has to be there).

#include <cstdint>
#include <string>
#include <vector>

#include "sources/scenario/commands/cConditionCommand.h"

class cIsInInventory : public cConditionCommand {
 public:
  static constexpr const char* kKeyword = "isininventory";

  using cConditionCommand::cConditionCommand;

  void ParseItem(const cXmlNode& item) override;
  const char* Keyword() const override { return kKeyword; }

  const std::vector<std::string>& GetItems() const { return mItems; }
  const std::vector<int32_t>& GetCounts() const { return mCounts; }

 protected:
  bool Holds() const override;

 private:
  std::vector<std::string> mItems;
  std::vector<int32_t> mCounts;
};
