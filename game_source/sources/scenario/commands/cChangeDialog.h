#pragma once
// The scenario command "changedialog": from now on the dialogue entry of the first item plays the
// entry of the last item instead, in every dialogue (one item maps the entry to itself). Without
// items it does nothing.

#include "sources/scenario/commands/cNameListCommand.h"

class cChangeDialog : public cNameListCommand {
 public:
  static constexpr const char* kKeyword = "changedialog";

  using cNameListCommand::cNameListCommand;

  void Start() override;
  const char* Keyword() const override { return kKeyword; }
};
