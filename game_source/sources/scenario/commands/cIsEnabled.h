#pragma once
// The scenario command "isenabled": "true" when every named object's own enabled flag is set
// (not the one inherited from its parents).

#include "sources/scenario/commands/cConditionCommand.h"

class cIsEnabled : public cConditionCommand {
 public:
  static constexpr const char* kKeyword = "isenabled";

  using cConditionCommand::cConditionCommand;

  const char* Keyword() const override { return kKeyword; }

 protected:
  bool Holds() const override;
};
