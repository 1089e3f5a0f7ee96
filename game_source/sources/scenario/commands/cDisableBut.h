#pragma once
// The scenario command "disable_but". Disables every hoverable object but the named ones.

#include "sources/scenario/commands/cObjectListCommand.h"

class cDisableBut : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "disable_but";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
