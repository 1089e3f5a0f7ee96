#pragma once
// The scenario command "removeaim": the panel marks each named aim solved, in order.

#include "sources/scenario/commands/cNameListCommand.h"

class cRemoveAim : public cNameListCommand {
 public:
  static constexpr const char* kKeyword = "removeaim";

  using cNameListCommand::cNameListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
