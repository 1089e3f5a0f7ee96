#pragma once
// The base of the commands that take a list of names: each item's "name" (empty when absent), in
// order.

#include <string>
#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cNameListCommand : public cScenarioCommand {
 public:
  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;

  const std::vector<std::string>& GetNames() const { return mNames; }

 private:
  std::vector<std::string> mNames;
};
