#pragma once
// The scenario command "enable". Enables each named object (controls re-skin themselves).

#include "sources/scenario/commands/cObjectListCommand.h"

class cEnable : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "enable";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
