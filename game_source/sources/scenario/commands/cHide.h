#pragma once
// The scenario command "hide". Hides each named object.

#include "sources/scenario/commands/cObjectListCommand.h"

class cHide : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "hide";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
