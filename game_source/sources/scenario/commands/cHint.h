#pragma once
// The scenario command "hint": plays the entry of the last item from the dialogue named after the
// location (or the entry it is an alias of) and waits until the dialogue is over. The location
// takes no input meanwhile, and the tooltip is emptied.

#include <string>

#include "sources/scenario/cScenarioCommand.h"

class cHint : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "hint";

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  int32_t Status() override;
  const char* Keyword() const override { return kKeyword; }

  const std::string& GetEntry() const { return mEntry; }

 private:
  std::string mEntry;
};
