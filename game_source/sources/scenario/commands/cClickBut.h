#pragma once
// The scenario command "click_but": taken when the clicked object's name is one of its entries
// (the "name" of each item, compared exactly; an item without one matches a frame without a
// click). It neither tests the cursor nor marks the click as used, and its result stays empty,
// so its children are those without a filter.

#include "sources/scenario/commands/cObjectListCommand.h"

class cClickBut : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "click_but";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  int32_t Status() override;
  const char* Keyword() const override { return kKeyword; }
};
