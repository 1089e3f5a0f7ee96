#pragma once
// The scenario command "addinventory": gives the item to the inventory, flying in from the object
// the player clicked last. An empty item name gives nothing. In a hint pass it is a target: click
// this object to get something, or, under a click that needs an item, use that item here.

#include "sources/scenario/commands/cInventoryItemCommand.h"

class cAddInventory : public cInventoryItemCommand {
 public:
  static constexpr const char* kKeyword = "addinventory";

  using cInventoryItemCommand::cInventoryItemCommand;

  void Start() override;
  void CollectHints(std::vector<HintTarget>& targets, bool singleObject) override;
  const char* Keyword() const override { return kKeyword; }
};
