#pragma once
// The scenario command "enable_but". Enables every hoverable object but the named ones.

#include "sources/scenario/commands/cObjectListCommand.h"

class cEnableBut : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "enable_but";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
