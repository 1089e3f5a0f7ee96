/*
 * Runs the click command and its hint pass. Start clears the result. Status takes a click while a
 * close-up shows or while the cursor item equals the command's item, and stores the clicked
 * object's name as the result that children filter on. OnBranch marks the click as used. The hint
 * pass saves the shared hintContext, visits children whose filter names an enabled, visible
 * object, and adds a use-item target where an item is needed. It then restores the context.
 */
#include "sources/scenario/commands/cClick.h"

#include "source/core/cLog.h"
#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"
#include "sources/cPanelSeam.h"

namespace {

// The source name passed to the log when a child's filter names no object of the location.
const char* const kSourceFile = "sources\\scenario\\commands\\cClick";
// Use an item on this object.
constexpr int32_t kUseItemHint = 2;

// Gives an empty name without a panel, which then matches a command with no item.
std::string CursorItemName() {
  cPanelSeam* panel = GetPanelSeam();
  return panel != nullptr ? panel->GetCursorItemName() : std::string();
}

// The translation row of the world matrix, used as the object's position for hints.
D3DXVECTOR3 WorldPosition(const cGameObject& object) {
  const D3DXMATRIX& world = object.GetWorldMatrix();
  return D3DXVECTOR3{world._41, world._42, world._43};
}

}  // namespace

bool cClick::Load(const cXmlNode& element) {
  mItemName = GetXmlAttribute(element, "name", "");
  return cScenarioCommand::Load(element);
}

void cClick::Start() { SetResult(""); }

int32_t cClick::Status() {
  cLocationForm* owner = GetOwner();
  // With no close-up and a cursor holding "key" while mItemName is empty, the click is not taken.
  if (!owner->IsLensShown() && CursorItemName() != mItemName) return kNotTaken;
  SetResult(owner->GetClickedName());
  // A frame with no clicked object leaves the result empty, so the command stays untaken.
  return GetResult().empty() ? kNotTaken : kDone;
}

void cClick::OnBranch() { GetOwner()->SetClickConsumed(true); }

bool cClick::IsItemOwned() const {
  if (mItemName.empty()) return true;
  cPanelSeam* panel = GetPanelSeam();
  return panel != nullptr && panel->HasInventory(mItemName, 0);
}

// A branch can be hinted only when the item it needs is owned; a single-object pass (the
// close-up cursor) only considers clicks that need no item.
void cClick::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  // Saved so that this click's item and object do not leak into sibling branches; queryObject is
  // not changed here and so is not restored.
  const HintContext saved = hintContext;
  if (IsItemOwned()) {
    hintContext.requiredItem = mItemName;
    // A single-object pass skips any click that needs an item.
    if (mItemName.empty() || !singleObject) {
      SetVisiting(true);
      for (const std::unique_ptr<cScenarioCommand>& child : GetChildren()) {
        CollectChildHints(*child, targets, singleObject);
      }
      SetVisiting(false);
    }
  }
  hintContext.hintObject = saved.hintObject;
  hintContext.requiredItem = saved.requiredItem;
  hintContext.hintPosition = saved.hintPosition;
}

void cClick::CollectChildHints(cScenarioCommand& child, std::vector<HintTarget>& targets, bool singleObject) {
  const std::string& filter = child.GetResultFilter();
  const cGameObject* object = GetOwner()->FindObject(filter);
  if (object == nullptr) {
    if (GetOwner()->ShouldReportMissingObject(filter))
      LogAt(cLog::kError, kSourceFile, __LINE__, kObjectNotFound, filter.c_str());
    return;
  }
  // In a single-object pass, only the branch for the queried object counts.
  if (singleObject && filter != hintContext.queryObject) return;
  if (!object->IsEnabled() || !object->IsVisible()) return;
  hintContext.hintObject = filter;
  hintContext.hintPosition = WorldPosition(*object);
  if (!hintContext.requiredItem.empty()) {
    targets.push_back(HintTarget{kUseItemHint, filter, hintContext.requiredItem, hintContext.hintPosition});
  }
  // Copied because the child's own hint pass may overwrite the shared context.
  const std::string requiredItem = hintContext.requiredItem;
  const D3DXVECTOR3 position = hintContext.hintPosition;
  child.CollectHints(targets, singleObject);
  hintContext.requiredItem = requiredItem;
  hintContext.hintPosition = position;
}
