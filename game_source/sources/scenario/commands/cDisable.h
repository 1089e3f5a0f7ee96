#pragma once
// The scenario command "disable". Disables each named object (controls re-skin themselves).

#include "sources/scenario/commands/cObjectListCommand.h"

class cDisable : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "disable";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
