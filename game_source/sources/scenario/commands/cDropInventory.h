#pragma once
// The scenario command "dropinventory": takes the item's count out of the inventory and the
// progress record, also for an empty name or an item not carried (the record then holds a
// negative count of it).

#include "sources/scenario/commands/cInventoryItemCommand.h"

class cDropInventory : public cInventoryItemCommand {
 public:
  static constexpr const char* kKeyword = "dropinventory";

  using cInventoryItemCommand::cInventoryItemCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
