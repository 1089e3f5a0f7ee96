/*
 * Runs the catch-all game actions. ParseItem keeps the last item's name as the action and its
 * other attributes as positional values, and it prepares comics, movies and hidden-object pages
 * during loading. Start dispatches on the action string. Status then waits while a pop-up opened
 * by Start, a help hint, or an ispy "collect" or "stop" is still running. mPopup is shared by
 * Start and Status and is reset at each Start. The hint pass adds a target for a hint item, then
 * defers to the base.
 */
#include "sources/scenario/commands/cCustomCommand.h"

#include <algorithm>
#include <cstdlib>

#include "source/core/cXmlNode.h"
#include "source/impl/cGameScene.h"
#include "source/core/cMatrix.h"
#include "sources/cComicsForm.h"
#include "sources/cGameApp.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cHelpManager.h"
#include "sources/cLocationForm.h"
#include "sources/cMainMenuForm.h"
#include "sources/cMovieForm.h"
#include "sources/cPanelSeam.h"

namespace {

const char* const kShowPanel = "show_panel";
const char* const kHidePanel = "hide_panel";
const char* const kBackToMenu = "back_mmenu";
const char* const kCredits = "credits";
const char* const kRestartGame = "restart_game";
const char* const kFlyStart = "fly_start";
const char* const kFillHint = "fill_hint";
const char* const kComics = "comics";
const char* const kMovie = "movie";
const char* const kMap = "map";
const char* const kAddToCursor = "add_to_cursor";
const char* const kRemoveCursor = "remove_cursor";
const char* const kCombine = "combine";
const char* const kHelp = "help";
const char* const kEnableIspyHelp = "enable_ispy_help";
const char* const kIspy = "ispy";
const char* const kOnShow = "onshow";

// The ispy step names read from value 1.
const char* const kIspyStart = "start";
const char* const kIspyRandom = "random";
const char* const kIspyCollect = "collect";
const char* const kIspyStop = "stop";
const char* const kNotClick = "notclick";
const char* const kGlowAnimation = "glow";

// The prefixes ResolveObject accepts before the colon.
const char* const kLocationPrefix = "loc";
const char* const kPanelPrefix = "gpanel";

// Use an item on an object, or do an action.
constexpr int32_t kActionHint = 2;

// atoi gives 0 for text that is no number.
int ToInt(const std::string& text) { return std::atoi(text.c_str()); }

// Counts below 0 are none.
uint32_t ToCount(const std::string& text) { return static_cast<uint32_t>(std::max(0, ToInt(text))); }

// The top-level location the location belongs to.
cLocationForm* TopOf(cLocationForm* location) {
  while (location->GetParentLocation() != nullptr) location = location->GetParentLocation();
  return location;
}

// Posted by "credits": at the next scene update, on the main thread, the location goes and the
// credits show. A location that is no longer the top-level one (deleted meanwhile) is left alone.
class cEndWithCredits : public cDelegate<cGameObject*> {
 public:
  explicit cEndWithCredits(cLocationForm* location) : mLocation(location) {}

  const void* Target() const override { return this; }
  cFunctionId Function() const override { return {}; }
  void Invoke(cGameObject*) override {
    if (topLocation.load() == mLocation) delete mLocation;
    // The credits show whether or not the location was deleted.
    cMainMenuForm::ShowCredits();
  }

 private:
  cLocationForm* mLocation;
};

}  // namespace

// Only a page this command added is removed; AddIspyPage sets the flag only after a panel took the
// page.
cCustomCommand::~cCustomCommand() {
  if (!mIspyPageAdded) return;
  if (cGamePanel* panel = GetGamePanel()) panel->RemoveIspyPage(mIspyPage);
}

void cCustomCommand::ParseItem(const cXmlNode& item) {
  // Every item overwrites the action, so the last item's name wins.
  mAction = GetXmlAttribute(item, "name", "");
  // Returns before the values are cleared, so the previous item's values stay in place.
  if (mAction == kHintItem) {
    mOffersHint = true;
    return;
  }
  // Attribute order becomes value order: Value(1) is the first attribute other than "name".
  mValues.clear();
  for (const cXmlAttribute* attribute = item.FirstAttribute(); attribute != nullptr; attribute = attribute->Next()) {
    if (attribute->Name() != "name") mValues.emplace_back(attribute->Name(), attribute->Text());
  }
  PrepareWhileLoading();
}

const std::string& cCustomCommand::Value(size_t n) const {
  static const std::string kNone;
  // Positions count from 1. With two values, Value(2) is the second one and Value(3) is the shared
  // empty string.
  return n >= 1 && n <= mValues.size() ? mValues[n - 1].second : kNone;
}

// Loader thread: the pop-ups are children of the location, which is not in the scene yet; the
// panel is the main thread's, so the page waits for the location to join the scene.
void cCustomCommand::PrepareWhileLoading() {
  cLocationForm* owner = GetOwner();
  // Without values there is nothing to prepare, because no comics, movie or page is named.
  if (owner == nullptr || mValues.empty()) return;
  if (mAction == kComics) {
    owner->GetComics(Value(1));
  } else if (mAction == kMovie) {
    owner->GetMovie(Value(1));
  } else if (mAction == kIspy && Value(1) == kIspyStart && mValues.size() >= 2 && mIspyPage.empty()) {
    mIspyPage = Value(2);
    owner->RunWhenAttached([this] { AddIspyPage(); });
  }
}

void cCustomCommand::AddIspyPage() {
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr) return;
  panel->AddIspyPage(mIspyPage);
  mIspyPageAdded = true;
}

void cCustomCommand::Start() {
  // Reset so that Status waits only for a pop-up opened by this run.
  mPopup = nullptr;
  cLocationForm* owner = GetOwner();
  if (mAction == kShowPanel) {
    ShowPanel();
  } else if (mAction == kHidePanel) {
    HidePanel();
  } else if (mAction == kBackToMenu) {
    owner->BackToMainMenu(false);
  } else if (mAction == kCredits) {
    ShowCredits();
  } else if (mAction == kRestartGame) {
    if (currentProgress != nullptr) currentProgress->finished = true;
  } else if (mAction == kFlyStart) {
    // Value 1 is stored as the location's last clicked name.
    owner->SetLastClickedName(Value(1));
  } else if (mAction == kFillHint) {
    // Setting the charge to 1.0 fills the hint meter.
    if (currentProgress != nullptr) currentProgress->hintCharge = 1.0f;
    if (cPanelSeam* panel = GetPanelSeam()) panel->PlayPanelAnimation(kGlowAnimation);
  } else if (mAction == kComics) {
    OpenComics();
  } else if (mAction == kMovie) {
    OpenMovie();
  } else if (mAction == kMap) {
    OpenMap();
  } else if (mAction == kAddToCursor) {
    owner->AddToCursor(Value(1));
  } else if (mAction == kRemoveCursor) {
    owner->RemoveFromCursor(Value(1));
  } else if (mAction == kCombine) {
    Combine();
  } else if (mAction == kHelp) {
    ShowHelp();
  } else if (mAction == kEnableIspyHelp) {
    owner->SetIspyHelpEnabled(true);
  } else if (mAction == kIspy) {
    StepIspy();
  }
}

void cCustomCommand::ShowPanel() {
  cGamePanel* panel = GetGamePanel();
  // Shown when there is no panel or when the panel is hidden.
  if (panel == nullptr || !panel->IsVisible()) GetOwner()->ShowPanel(true);
}

void cCustomCommand::HidePanel() {
  cGamePanel* panel = GetGamePanel();
  // Hidden only while the panel is in its working state; in any other state it is left as is.
  if (panel != nullptr && panel->GetState() == cGameWindow::kWorking) GetOwner()->ShowPanel(false);
}

// The whole adventure ends: a child location's command takes its top-level location along.
void cCustomCommand::ShowCredits() {
  if (currentProgress != nullptr) currentProgress->finished = true;
  cLocationForm* location = TopOf(GetOwner());
  // Hidden at once; the deletion waits for the posted delegate.
  location->SetVisible(false);
  GetGameScene()->AddObject(nullptr, nullptr, cObjectDelegateRef(new cEndWithCredits(location)));
}

void cCustomCommand::OpenComics() {
  GetOwner()->SetRandomSoundsOn(false);
  mPopup = GetOwner()->ShowComics(Value(1));
}

void cCustomCommand::OpenMovie() {
  GetOwner()->SetRandomSoundsOn(false);
  cMovieForm* movie = GetOwner()->ShowMovie(Value(1));
  mPopup = movie;
  // If value 2 is "notclick", "notclicked" is set to "true"; any other or missing value sets it to
  // "false".
  if (movie != nullptr) movie->SetString("notclicked", mValues.size() >= 2 && Value(2) == kNotClick ? "true" : "false");
}

// The location closes for the map, so the command does not wait for it: its children (the
// location command that names where the player goes) run in the same pass.
void cCustomCommand::OpenMap() {
  cLocationForm* owner = GetOwner();
  owner->OpenMap();
  owner->SetRandomSoundsOn(false);
  // Value 1 is a 1-based page, so "3" removes entry 2 from mapEntries. A non-number gives 0, and 0
  // - 1 wraps to the largest uint32_t.
  const int page = ToInt(Value(1));
  if (currentProgress != nullptr) {
    std::vector<uint32_t>& pages = currentProgress->mapEntries;
    // Only the first matching entry is erased.
    auto found = std::find(pages.begin(), pages.end(), static_cast<uint32_t>(page - 1));
    if (found != pages.end()) pages.erase(found);
  }
  cGameWindow* map = travelMap.load();
  if (map != nullptr) {
    map->Open();
    // The map is sorted from 0 and placed at kMapDepth, and value 1 is passed to it as "complete".
    map->SetSortRecursive(0);
    cMatrix placement;
    placement.SetTranslation({0, 0, kMapDepth});
    map->SetWorldMatrix(placement);
    map->SetString("complete", Value(1));
  }
  // Saved after the entry is removed, so the removal persists.
  if (currentProgress != nullptr) currentProgress->SaveIfNamed();
}

void cCustomCommand::Combine() {
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr) return;
  std::vector<std::string> items;
  // Every value is passed in item order; attribute names are ignored.
  for (const auto& [name, value] : mValues) items.push_back(value);
  panel->Combine(items);
}

void cCustomCommand::ShowHelp() {
  cHelpManager* help = GetHelpManager();
  if (help == nullptr) return;
  // Values 1 and 2 go to ShowHint as text, while values 3 and 4 are resolved to objects. Without a
  // fourth value the target is null.
  cGameObject* target = mValues.size() >= 4 ? ResolveObject(Value(4)) : nullptr;
  help->ShowHint(Value(2), ResolveObject(Value(3)), Value(1), target);
}

void cCustomCommand::StepIspy() {
  cLocationForm* owner = GetOwner();
  const std::string& step = Value(1);
  if (step == kIspyStart) {
    // "start" without a page name opens an empty name.
    owner->SetIspyOpen(mValues.size() >= 2 ? Value(2) : std::string(), true);
  } else if (step == kIspyRandom) {
    // Value 2 sets the total on the top location and value 3 adds that many random items here;
    // negative numbers become 0.
    if (cLocationForm* top = topLocation.load()) top->SetIspyTotal(ToCount(Value(2)));
    owner->AddRandomIspyItems(ToCount(Value(3)));
  } else if (step == kIspyCollect) {
    owner->StartIspyCollect();
  } else if (step == kIspyStop) {
    owner->SetIspyOpen("", false);
  }
}

int32_t cCustomCommand::Status() {
  // "onshow" never waits: it is either taken or not taken.
  if (mAction == kOnShow) return OnShowStatus();
  // A pop-up counts as done once it is hidden, and the random sounds turned off at opening come
  // back then.
  if (mPopup != nullptr) {
    if (mPopup->IsVisible()) return kWaiting;
    GetOwner()->SetRandomSoundsOn(true);
    return kDone;
  }
  if (mAction == kHelp) return HelpStatus();
  if (mAction == kIspy) return IspyStatus();
  // Every other action finishes in the same frame it starts.
  return kDone;
}

int32_t cCustomCommand::OnShowStatus() const {
  cLocationForm* owner = GetOwner();
  // Taken once per opening, because clearing the flag makes later frames untaken.
  if (!owner->IsJustOpened()) return kNotTaken;
  owner->SetJustOpened(false);
  return kDone;
}

int32_t cCustomCommand::HelpStatus() const {
  cHelpManager* help = GetHelpManager();
  return help != nullptr && help->IsShowing() ? kWaiting : kDone;
}

// "collect" waits through the collecting and the flights of the last finds; "stop" while the page
// closes.
int32_t cCustomCommand::IspyStatus() const {
  cGamePanel* panel = GetGamePanel();
  if (Value(1) == kIspyCollect) {
    return ispyCollecting || (panel != nullptr && panel->HasFlyingItems()) ? kWaiting : kDone;
  }
  if (Value(1) == kIspyStop) {
    return panel != nullptr && panel->ObjectAnimation().IsMotionPlaying(cLocationForm::kIspyCloseMotion) ? kWaiting
                                                                                                         : kDone;
  }
  return kDone;
}

void cCustomCommand::CollectHints(std::vector<HintTarget>& targets, bool singleObject) {
  // Kind 2, with value 1 as the object, at the position an enclosing click stored in hintContext.
  if (mOffersHint) targets.push_back(HintTarget{kActionHint, Value(1), "", hintContext.hintPosition});
  cScenarioCommand::CollectHints(targets, singleObject);
}

cGameObject* cCustomCommand::ResolveObject(const std::string& text) const {
  // Splits at the first colon, so "gpanel:a\b" gives the prefix "gpanel" and the path "a/b", while
  // "door" has no prefix.
  const size_t colon = text.find(':');
  const std::string prefix = colon == std::string::npos ? std::string() : text.substr(0, colon);
  const std::string rest = colon == std::string::npos ? text : text.substr(colon + 1);
  // Text with no prefix or the prefix "loc" searches the owner location.
  if (prefix.empty() || prefix == kLocationPrefix) return GetOwner()->FindObject(rest);
  if (prefix != kPanelPrefix) return nullptr;
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr) return nullptr;
  std::string path = rest;
  std::replace(path.begin(), path.end(), '\\', '/');
  return panel->FindChildByPath(path);
}
