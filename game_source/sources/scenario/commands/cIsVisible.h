#pragma once
// The scenario command "isvisible": "true" when every named object's own visible flag is set
// (not the one inherited from its parents).

#include "sources/scenario/commands/cConditionCommand.h"

class cIsVisible : public cConditionCommand {
 public:
  static constexpr const char* kKeyword = "isvisible";

  using cConditionCommand::cConditionCommand;

  const char* Keyword() const override { return kKeyword; }

 protected:
  bool Holds() const override;
};
