#pragma once
// The scenario command "show_but". Shows every hoverable object but the named ones; colours stay as they are.

#include "sources/scenario/commands/cObjectListCommand.h"

class cShowBut : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "show_but";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
