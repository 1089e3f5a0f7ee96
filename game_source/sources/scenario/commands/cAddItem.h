#pragma once
// The scenario command "additem": puts objects of the location on the hidden-object list, each
// item naming one; or, when the first item is "random", as many randomly chosen candidate groups
// as the second item says. Finishes at once.

#include "sources/scenario/commands/cNameListCommand.h"

class cAddItem : public cNameListCommand {
 public:
  static constexpr const char* kKeyword = "additem";
  static constexpr const char* kRandomItem = "random";

  using cNameListCommand::cNameListCommand;

  // No items, or "random" without its number: nothing is listed and a warning names the location.
  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
