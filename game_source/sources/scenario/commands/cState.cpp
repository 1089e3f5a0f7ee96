#include "sources/scenario/commands/cState.h"

#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

namespace {

// Move the location to another state.
constexpr int32_t kStateHint = 6;

}  // namespace

bool cState::Load(const cXmlNode& element) {
  mStateName = GetXmlAttribute(element, "name", "");
  return cScenarioCommand::Load(element);
}

void cState::Start() {
  cLocationForm* owner = GetOwner();
  if (!owner->HasState(mStateName)) owner->LogMissingState(mStateName);
  owner->SetState(mStateName);
}

// A state being visited, or the current one, is not entered again: a chain that comes back
// stops there.
void cState::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  targets.push_back(HintTarget{kStateHint, "", "", hintContext.hintPosition});
  SetVisiting(true);
  for (const std::unique_ptr<cScenarioCommand>& child : GetChildren()) child->CollectHints(targets, singleObject);
  cLocationForm* owner = GetOwner();
  cScenarioCommand* target = owner->GetState(mStateName);
  if (target != nullptr && !target->IsVisiting() && target != owner->GetCurrentState()) {
    target->CollectHints(targets, singleObject);
  }
  SetVisiting(false);
}
