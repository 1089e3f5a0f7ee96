#pragma once
// The base of the commands that give or take one inventory item: the last item's "name" is the
// item, with "#" and a count (see SplitItemCount; one without "#"). Every item also has the
// location keep the item's model loaded, so it is in memory before it is given.

#include <cstdint>
#include <string>

#include "sources/scenario/cScenarioCommand.h"

class cInventoryItemCommand : public cScenarioCommand {
 public:
  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;

  const std::string& GetItemName() const { return mItemName; }
  int32_t GetCount() const { return mCount; }

 private:
  std::string mItemName;
  int32_t mCount = 0;
};
