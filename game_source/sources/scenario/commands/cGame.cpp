/*
 * Opens the minigame made at load time at a fixed depth, waits while it is visible, then copies
 * its result for children to filter on. A missing minigame yields "win" at once. The hint pass
 * adds a minigame target at the enclosing click's object and item.
 */
#include "sources/scenario/commands/cGame.h"

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/core/cMatrix.h"
#include "source/core/cXmlNode.h"
#include "sources/cLocationForm.h"
#include "sources/cPanelSeam.h"

namespace {

// Start a minigame.
constexpr int32_t kMiniGameHint = 5;

}  // namespace

void cGame::ParseItem(const cXmlNode& item) {
  // Each item replaces the minigame and arg, so the last item counts.
  mMiniGame = CreateMiniGame(GetXmlAttribute(item, "name", ""), GetOwner());
  mArg = GetXmlAttribute(item, "arg", "");
}

void cGame::Start() {
  if (mMiniGame == nullptr) return;
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetTooltip(u"");
  mMiniGame->MoveInSiblings(false);
  cMatrix placement;
  placement.SetTranslation({0, 0, kMiniGameDepth});
  mMiniGame->SetWorldMatrix(placement);
  mMiniGame->Open();
  cLocationForm* owner = GetOwner();
  // A non-empty arg makes the minigame ask for a code under the location's name.
  if (!mArg.empty()) NeedCode(mMiniGame, owner->GetName());
  // Registered only for bordered minigames inside child locations; Status clears the registration
  // once the minigame closes.
  if (mMiniGame->HasBorder() && !owner->IsTopLevel()) owner->SetOpenMiniGame(mMiniGame);
}

int32_t cGame::Status() {
  if (mMiniGame == nullptr) {
    SetResult(kWin);
    return kDone;
  }
  if (mMiniGame->IsVisible()) return kWaiting;
  GetOwner()->SetOpenMiniGame(nullptr);
  SetResult(mMiniGame->GetResult());
  return kDone;
}

void cGame::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  targets.push_back(HintTarget{kMiniGameHint, hintContext.hintObject, hintContext.requiredItem, hintContext.hintPosition});
  cScenarioCommand::CollectHints(targets, singleObject);
}
