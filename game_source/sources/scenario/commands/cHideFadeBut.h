#pragma once
// The scenario command "hidefade_but". Fades out every visible hoverable object but the named ones.

#include "sources/scenario/commands/cObjectListCommand.h"

class cHideFadeBut : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "hidefade_but";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
