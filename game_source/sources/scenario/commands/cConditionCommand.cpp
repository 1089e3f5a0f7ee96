/*
 * Both Start and the hint pass store "true" or "false" from the subclass's Holds, and the hint
 * pass descends only into children filtered on that result.
 */
#include "sources/scenario/commands/cConditionCommand.h"

#include "source/impl/cGameObject.h"

void cConditionCommand::Start() { Evaluate(); }

void cConditionCommand::Evaluate() { SetResult(Holds() ? kTrue : kFalse); }

void cConditionCommand::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  Evaluate();
  SetVisiting(true);
  for (const std::unique_ptr<cScenarioCommand>& child : GetChildren()) {
    if (child->GetResultFilter() == GetResult()) child->CollectHints(targets, singleObject);
  }
  SetVisiting(false);
}

bool cConditionCommand::HoldsForEveryNamed(const char* sourceFile, bool (*test)(const cGameObject& object)) const {
  bool holds = true;
  // Once one object fails, && skips the test, but ForEachNamed still visits the remaining objects.
  ForEachNamed(sourceFile, [&holds, test](cGameObject& object) { holds = holds && test(object); });
  return holds;
}
