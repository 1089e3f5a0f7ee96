#pragma once
// The scenario command "location": asks for the move to the location its last item names and
// ends the pass. The top-level location's next update carries the change out.

#include <string>

#include "sources/scenario/cScenarioCommand.h"

class cLocation : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "location";

  using cScenarioCommand::cScenarioCommand;

  void ParseItem(const cXmlNode& item) override;
  void Start() override;
  int32_t Status() override { return kTakenAndFinished; }
  const char* Keyword() const override { return kKeyword; }

  const std::string& GetTarget() const { return mTarget; }

 private:
  std::string mTarget;
};
