#pragma once
// The scenario command "state": makes the location's state of its own "name" current and ends the
// pass, so the scenario goes on in that state. A name no state has logs an error and leaves the
// location without a current state: its scenario stops. In a hint pass it follows the move into
// the target state, once per state of a chain.

#include <string>
#include <vector>

#include "sources/scenario/cScenarioCommand.h"

class cState : public cScenarioCommand {
 public:
  static constexpr const char* kKeyword = "state";

  using cScenarioCommand::cScenarioCommand;

  // The element's own "name" first; its items are ignored.
  bool Load(const cXmlNode& element) override;
  void Start() override;
  int32_t Status() override { return kTakenAndFinished; }
  void CollectHints(std::vector<HintTarget>& targets, bool singleObject) override;
  const char* Keyword() const override { return kKeyword; }

  const std::string& GetStateName() const { return mStateName; }

 private:
  std::string mStateName;
};
