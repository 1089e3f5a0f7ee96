#pragma once
// The scenario command "show". Shows each named object with its own colour's alpha back at 1 (the colour of its effective red, green and blue).

#include "sources/scenario/commands/cObjectListCommand.h"

class cShow : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "show";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
