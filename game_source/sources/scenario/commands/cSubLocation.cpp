/*
 * Opens the child location named by the last non-empty item, or without one closes the open child
 * or the location itself. Status waits while that child is visible. In a hint pass it adds a
 * close-up target for the child when asked for a single object, or when the child's resume point
 * still yields hints, then adds the base hints.
 */
#include "sources/scenario/commands/cSubLocation.h"

#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"

namespace {

// Open a close-up location.
constexpr int32_t kCloseUpHint = 3;

}  // namespace

void cSubLocation::ParseItem(const cXmlNode& item) {
  const std::string name = GetXmlAttribute(item, "name", "");
  // An empty name leaves any child set by an earlier item in place.
  if (!name.empty()) mChild = GetOwner()->GetChildLocation(name);
}

void cSubLocation::Start() {
  if (mChild == nullptr) {
    CloseOpenChildOrSelf();
    return;
  }
  // An empty child is not opened.
  if (!mChild->GetChildren().empty()) GetOwner()->OpenChildLocation(mChild);
}

void cSubLocation::CloseOpenChildOrSelf() {
  cLocationForm* owner = GetOwner();
  if (cLocationForm* open = owner->GetOpenChild()) {
    open->Close();
    // Forgotten after closing, so the owner no longer treats it as open.
    owner->ForgetOpenChild();
  } else if (!owner->IsTopLevel()) {
    owner->Close();
  }
}

int32_t cSubLocation::Status() { return mChild != nullptr && mChild->IsVisible() ? kWaiting : kDone; }

bool cSubLocation::HasHintsLeft() const {
  // Requires mChild to be set; CollectHints checks this before calling.
  cScenarioCommand* resumePoint = mChild->GetCurrentCommand();
  if (resumePoint == nullptr) return false;
  std::vector<HintTarget> childTargets;
  // A full, not single-object, pass from where the child would resume; any target means hints
  // remain.
  resumePoint->CollectHints(childTargets, false);
  return !childTargets.empty();
}

void cSubLocation::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  if (mChild != nullptr && (singleObject || HasHintsLeft())) {
    targets.push_back(HintTarget{kCloseUpHint, mChild->GetName(), "", hintContext.hintPosition});
  }
  cScenarioCommand::CollectHints(targets, singleObject);
}
