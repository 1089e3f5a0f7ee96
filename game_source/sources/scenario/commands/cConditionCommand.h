#pragma once
// The base of the conditions: Start sets the result to "true" or "false", the command finishes at
// once, and its children filtered on "true" and "false" form the two arms. A hint pass evaluates
// the condition again and visits only the arm that matches. A condition with no entries holds.

#include <vector>

#include "sources/scenario/commands/cObjectListCommand.h"

class cConditionCommand : public cObjectListCommand {
 public:
  static constexpr const char* kTrue = "true";
  static constexpr const char* kFalse = "false";

  using cObjectListCommand::cObjectListCommand;

  void Start() override;
  void CollectHints(std::vector<HintTarget>& targets, bool singleObject) override;

 protected:
  virtual bool Holds() const = 0;
  // Whether the test passes for every named object; an entry that names no object is logged
  // under the source file and counts as passing.
  bool HoldsForEveryNamed(const char* sourceFile, bool (*test)(const cGameObject& object)) const;

 private:
  void Evaluate();
};
