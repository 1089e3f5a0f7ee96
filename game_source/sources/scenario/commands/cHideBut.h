#pragma once
// The scenario command "hide_but". Hides every hoverable object but the named ones.

#include "sources/scenario/commands/cObjectListCommand.h"

class cHideBut : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "hide_but";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
