#pragma once
// The scenario command "hidefade". Fades out each named object that is visible; it is hidden at the end of its fade.

#include "sources/scenario/commands/cObjectListCommand.h"

class cHideFade : public cObjectListCommand {
 public:
  static constexpr const char* kKeyword = "hidefade";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
