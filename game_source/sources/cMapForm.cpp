/*
 * Runs the travel map window. The constructor finds the numbered location buttons and marks, hooks
 * their clicks and the "complete" property, and records the map in travelMap. Open picks its mode
 * from mapExpectsLocation and resets that flag to true. In the expecting mode, Update waits for
 * the loader to clear locationLoading and publish locationToOpen, then enables "close", whose
 * click opens that location; the page-turn effect window then carries the map away. Completed
 * pages live in the progress record's mapEntries as zero-based indices, and mPageState steps
 * through completed, showing and idle as the page turn plays.
 */
#include "sources/cMapForm.h"

#include <algorithm>

#include "source/core/cLog.h"
#include "source/core/cAccessorProperty.h"
#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"

namespace {

const char* const kSourceFile = "sources\\cMapForm";
const char* const kCloseButton = "close";
const char* const kDiaryText = "diary_text";
const char* const kMarkPrefix = "location";
const char* const kPageTurnDisappear = "disappear";

}  // namespace

cMapForm::cMapForm() : cPopupForm(kObjectName, nullptr) {
  mMapEffect = gameApp != nullptr ? gameApp->GetMapEffect() : nullptr;
  travelMap = this;
  if (!LoadScene(kSceneName)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The scene %s is missing: the travel map stays empty", kSceneName);
  }
  // Buttons are collected from "1" and marks from "location0"; ShowMarkOf adds this offset of one
  // back.
  CollectNumberedChildren(mLocationButtons, "", 1);
  CollectNumberedChildren(mLocationMarks, kMarkPrefix, 0);
  mDiaryText = FindChild(kDiaryText);
  for (cGameObject* button : mLocationButtons) {
    button->SetEventHandler("on_click", MakeDelegate(this, &cMapForm::SelectLocation));
  }
  // Only a setter is installed, so "complete" can be written but not read.
  Properties().Install("complete", MakeAccessorProperty<cMapForm, int>(this, &cMapForm::SetCompleteProperty, nullptr));
  SetCallback(kCloseButton, "on_click", MakeDelegate(this, &cMapForm::OnCloseClick));
  AssignSoundByName(mMapMusic, kMusic);
  mPageState = kPageIdle;
  // Both flags start true, so the first opening expects a location.
  mExpectsLocation = true;
  mapExpectsLocation = true;
}

cMapForm::~cMapForm() {
  cGameWindow* self = this;
  // A newer map that has already replaced travelMap is left alone.
  travelMap.compare_exchange_strong(self, nullptr);
}

cGameWindow* cMapForm::Create(const std::string&, cGameObject* parent) {
  auto* map = new cMapForm();
  cGameScene* scene = GetGameScene();
  scene->AddObject(map, parent != nullptr ? parent : scene->GetDefaultCamera());
  return map;
}

void cMapForm::OnLoaded() { SetSortRecursive(kSort); }

bool cMapForm::HandleInput() { return false; }

void cMapForm::SetCompleteProperty(const int* page) { OnPageComplete(*page); }

void cMapForm::OnPageComplete(int page) {
  // Page 0 or a missing progress record changes nothing. Pages are stored zero-based, so page 3
  // becomes index 2. A page already listed is ignored, so setting it again starts no second turn.
  if (page == 0 || currentProgress == nullptr) return;
  const uint32_t index = uint32_t(page - 1);
  std::vector<uint32_t>& pages = currentProgress->mapEntries;
  if (std::find(pages.begin(), pages.end(), index) != pages.end()) return;
  pages.push_back(index);
  mPageState = kPageCompleted;
}

cGameObject* cMapForm::LastCompletedButton() const {
  if (currentProgress == nullptr || currentProgress->mapEntries.empty() || mLocationButtons.empty()) return nullptr;
  const uint32_t index = currentProgress->mapEntries.back();
  // Example: with 5 buttons and mapEntries ending in 7, this gives the fifth button, while
  // LastCompletedButtonWithin gives null.
  return index < mLocationButtons.size() ? mLocationButtons[index] : mLocationButtons.back();
}

cGameObject* cMapForm::LastCompletedButtonWithin() const {
  if (currentProgress == nullptr || currentProgress->mapEntries.empty()) return nullptr;
  const uint32_t index = currentProgress->mapEntries.back();
  return index < mLocationButtons.size() ? mLocationButtons[index] : nullptr;
}

void cMapForm::ShowMarkOf(cGameObject* button, bool shown) {
  // IndexOfPointer gives -1 for a null or unknown button, so the mark becomes 0, the no-selection
  // mark. The button at index 2 lights mark 3.
  const size_t mark = size_t(IndexOfPointer(mLocationButtons, button) + 1);
  if (mark < mLocationMarks.size()) mLocationMarks[mark]->SetVisible(shown);
}

void cMapForm::SelectLocation(cGameObject* button) {
  // Reselecting the same button is ignored, but null always passes, so a null selection re-runs
  // and shows mark 0.
  if (button != nullptr && button == mSelected) return;
  ShowMarkOf(mSelected, false);
  if (mSelected != nullptr) mSelected->SetEnabled(true);
  mSelected = button;
  if (mSelected != nullptr) mSelected->SetEnabled(false);
  ShowMarkOf(mSelected, true);
  if (mDiaryText != nullptr) {
    // With no selection, the number is 0.
    const int number = IndexOfPointer(mLocationButtons, mSelected) + 1;
    mDiaryText->SetString("text_id", kDescriptionPrefix + std::to_string(number));
  }
  PlayOnBothChannels("hide");
  ObjectAnimation().StopMotion("hide");
  ModelAnimation().Stop("hide");
}

cGameObject* cMapForm::CloseButton() const { return FindChild(kCloseButton); }

void cMapForm::ShowCompletedButtons() {
  // Every mark is hidden and every button enabled. A button is visible only when its index is in
  // mapEntries; with no progress record, every button hides.
  for (cGameObject* mark : mLocationMarks) mark->SetVisible(false);
  const std::vector<uint32_t> none;
  const std::vector<uint32_t>& pages = currentProgress != nullptr ? currentProgress->mapEntries : none;
  for (size_t index = 0; index < mLocationButtons.size(); ++index) {
    mLocationButtons[index]->SetVisible(std::find(pages.begin(), pages.end(), uint32_t(index)) != pages.end());
    mLocationButtons[index]->SetEnabled(true);
  }
}

void cMapForm::Open() {
  SetSortRecursive(kSort);
  // Only a location built after this opening can be opened by this map.
  locationToOpen = nullptr;
  PlayOnBothChannels("start");
  // The mode is read once per opening and the global goes back to true, so the viewing mode needs
  // mapExpectsLocation cleared before each Open.
  mExpectsLocation = mapExpectsLocation.load();
  mCompleteShown = false;
  mapExpectsLocation = true;
  PlayMusic(mMapMusic);
  if (mMapEffect != nullptr) mMapEffect->Open();
  mAppearDelay = kAppearDelay;
  cPopupForm::Open();
  PlaceAtDepth(kDepth);
  ShowCompletedButtons();
  // Clearing mSelected first keeps the early return in SelectLocation from skipping a button that
  // was selected in an earlier opening.
  mSelected = nullptr;
  SelectLocation(LastCompletedButton());
  cGameObject* close = CloseButton();
  if (mExpectsLocation) {
    PlayOnBothChannels("main");
    PlayOnBothChannels("loading");
  } else {
    PlayOnBothChannels("start");
    PlayOnBothChannels("visible");
  }
  // In the expecting mode, close stays disabled until Update sees the location built.
  if (close != nullptr) close->SetEnabled(!mExpectsLocation);
}

void cMapForm::Update(float dt) {
  cPopupForm::Update(dt);
  const auto* built = locationToOpen.load();
  // This runs once per opening. It needs the loader finished and a location published in
  // locationToOpen, which Open reset to null.
  if (!mCompleteShown && !locationLoading && mExpectsLocation && built != nullptr) {
    mCompleteShown = true;
    PlayOnBothChannels("complete");
    ObjectAnimation().StopMotion("main");
    ModelAnimation().Stop("main");
    if (cGameObject* close = CloseButton()) close->SetEnabled(true);
    LogAt(cLog::kInfo, kSourceFile, 0, "Travel map: %s is built, the close opens it",
          built->GetName().c_str());
  }
  // The page turn advances only while the map is in its working state.
  if (GetState() != kWorking) return;
  // A completed page waits for "hide" to end on both channels, then shows and selects its button
  // and plays "show". The map returns to idle when "show" ends.
  if (mPageState == kPageCompleted && !IsPlayingOnEitherChannel("hide")) {
    if (cGameObject* button = LastCompletedButtonWithin()) {
      button->SetVisible(true);
      SelectLocation(button);
    }
    PlayOnBothChannels("show");
    mPageState = kPageShowing;
  } else if (mPageState == kPageShowing && !IsPlayingOnEitherChannel("show")) {
    mPageState = kPageIdle;
  }
}

// The hold ends once; a completed page starts hiding the old page then.
bool cMapForm::AppearStep(float dt) {
  if (mExpectsLocation) {
    // holding is taken before the subtraction, so the hide starts only on the frame the delay
    // drops below zero. With 1.5 s and 0.4 s frames, three frames return false; the fourth goes
    // from 0.3 to -0.1, starts the hide and runs the base step. The viewing mode skips the hold
    // entirely.
    const bool holding = mAppearDelay >= 0;
    mAppearDelay -= dt;
    SetColor(1, 1, 1, 1);
    if (mAppearDelay >= 0) return false;
    if (holding && mPageState == kPageCompleted) {
      if (cGameObject* button = LastCompletedButtonWithin()) button->SetVisible(true);
      PlayOnBothChannels("hide");
    }
  }
  return cPopupForm::AppearStep(dt);
}

bool cMapForm::DisappearStep(float dt) {
  if (!mExpectsLocation) {
    // In the viewing mode, the base fade runs, and the effect window is hidden only once that fade
    // reports done.
    const bool done = cPopupForm::DisappearStep(dt);
    if (done && mMapEffect != nullptr) mMapEffect->SetVisible(false);
    return done;
  }
  // In the expecting mode, the map waits for the effect window's page-turn "disappear" to end,
  // then leaves and hides in one step.
  if (mMapEffect != nullptr && mMapEffect->ModelAnimation().IsPlaying(kPageTurnDisappear)) return false;
  mPageState = kPageIdle;
  // Leaves the modal stack.
  cPopupForm::Close();
  SetVisible(false);
  return true;
}

void cMapForm::SetStateValue(int32_t state) {
  SetEnabled(state == kWorking);
  cPopupForm::SetStateValue(state);
}

// Expecting a location the page turns away with the map (no close sound of the map's own).
void cMapForm::Close() {
  if (mExpectsLocation) {
    // The base Close is not run here. The effect window closes and the map moves straight to
    // disappear, and DisappearStep calls the base Close later.
    if (mMapEffect != nullptr) mMapEffect->Close();
    SetStateValue(kDisappear);
    return;
  }
  // In the viewing mode, the current record's music track replaces the map music before the base
  // close.
  if (currentProgress != nullptr) {
    cSoundResourceRef music;
    AssignSoundByName(music, currentProgress->musicTrack);
    PlayMusic(music);
  }
  cPopupForm::Close();
}

void cMapForm::OnCloseClick(cGameObject*) {
  if (locationLoading) return;
  const cGameObject* close = CloseButton();
  // The alpha check treats close as unclickable until it has fully faded in.
  if (close != nullptr && close->GetEffectiveColor().a < 1) return;
  if (mExpectsLocation) {
    // With no published location, the click only closes the map.
    if (cLocationForm* location = locationToOpen.load()) {
      location->Open();
      LogAt(cLog::kInfo, kSourceFile, 0, "Location %s opened from the travel map", location->GetName().c_str());
    }
  }
  Close();
}
