#pragma once
// The scenario command "showfade". Fades in each named object that is hidden; a following "delay" without a time waits for the fades.

#include "sources/scenario/commands/cObjectListCommand.h"

class cShowFade : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "showfade";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
