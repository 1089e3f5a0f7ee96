/*
 * Adds the item when started; during hint passes it records a target from the shared hint context,
 * then visits its children.
 */
#include "sources/scenario/commands/cAddInventory.h"

#include "sources/cLocationForm.h"

namespace {

constexpr int32_t kGetItemHint = 1;
constexpr int32_t kUseItemHint = 2;

}  // namespace

void cAddInventory::Start() {
  if (!GetItemName().empty()) GetOwner()->AddInventoryFromClick(GetItemName(), GetCount());
}

void cAddInventory::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  // An item required by the enclosing click makes this a use-item hint (2); otherwise it is a
  // get-item hint (1).
  const int32_t kind = hintContext.requiredItem.empty() ? kGetItemHint : kUseItemHint;
  targets.push_back(
      HintTarget{kind, hintContext.hintObject, hintContext.requiredItem, hintContext.hintPosition});
  cScenarioCommand::CollectHints(targets, singleObject);
}
