#pragma once
// The scenario command "showfade_but". Fades in every hidden hoverable object but the named ones.

#include "sources/scenario/commands/cObjectListCommand.h"

class cShowFadeBut : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "showfade_but";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
