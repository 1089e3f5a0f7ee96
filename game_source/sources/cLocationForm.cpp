/*
 * Runs one game location: it builds its objects from the scene that shares its name, sorts them
 * into hover objects and hidden-object candidates, and runs the scenario states read from the
 * location's document. A top-level location finishes its build in the constructor by restoring the
 * saved record or running "startup". Open then resumes the scenario, and HandleInput and Update
 * run every frame for hovering, clicks, hidden-object finds, fades, random sounds and scenario
 * steps. Close is followed by deletion once the window has closed. Child locations (close-ups),
 * comics and movies hang below a location, and the panel, dialogs and help take part through the
 * globals topLocation, replacedLocation, locationChangePending, pendingLocationName,
 * ispyCollecting and ispyPageOpen.
 */
#include "sources/cLocationForm.h"

#include <algorithm>
#include <cstdlib>

#include "minigames/cMiniGameFactory.h"
#include "source/core/MathUtils.h"
#include "source/core/PropertyText.h"
#include "source/core/StringUtils.h"
#include "source/core/cLog.h"
#include "platform/input/KeyCodes.h"
#include "source/core/Random.h"
#include "source/impl/ControlInput.h"
#include "source/input/cInputManager.h"
#include "source/impl/cGameScene.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/impl/cCursorManager.h"
#include "source/resource/MissingResources.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cProfileManager.h"
#include "sources/GameDocuments.h"
#include "sources/LocationRecord.h"
#include "sources/cComicsForm.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cHelpManager.h"
#include "sources/cLight.h"
#include "sources/cMovieForm.h"
#include "sources/LocationChange.h"
#include "sources/RandomIndex.h"
#include "sources/SavedObjectState.h"
#include "sources/cPanelSeam.h"
#include "sources/scenario/cStateDeclaration.h"

namespace {

// The log names this source so.
const char* const kSourceFile = "sources\\cLocationForm";
// Passed to LogAt as the line number by LogMissingState.
constexpr int kStateNotFoundLine = 296;
const char* const kFoundSoundName = "i_spy";
constexpr char kPathSeparator = '.';
const char* const kParentComponent = "parent";

// Only the exact string "true" counts; "TRUE" or "1" read as false.
bool IsTrue(const cGameObject& object, const std::string& property) { return object.GetString(property) == "true"; }

// Life cycle, child locations, pop-ups.
const char* const kWorkingAnimation = "main";
const char* const kDisappearAnimation = "disappear";
const char* const kDefaultCursor = "cursor";
// The first random ambient sound comes after this share of the period.
constexpr float kRandomSoundLow = 0.8f;
constexpr float kRandomSoundHigh = 1.2f;

// Of the enabled objects that the test accepts and whose collision the pick ray hits, the nearest
// (smallest world z); the earlier one on equal z.
template <class Accept>
cGameObject* NearestUnderPointer(const std::vector<cGameObject*>& objects, const Accept& accept) {
  cGameObject* winner = nullptr;
  float nearest = 0;
  for (cGameObject* object : objects) {
    if (!object->IsEnabled() || !accept(*object)) continue;
    if (!object->Collision().HitTest(object->GetLocalPickRay())) continue;
    const float z = object->GetWorldMatrix()._43;
    // The comparison is strict, so on equal z the earlier object keeps the win; the first hit
    // always wins, because winner is still null.
    if (winner != nullptr && z >= nearest) continue;
    winner = object;
    nearest = z;
  }
  return winner;
}

// Found items sparkle from the meshes of the location's objects: their flights end before the
// objects go.
void DropFoundEffects() {
  if (cGamePanel* panel = GetGamePanel()) panel->DropFlyingItems();
}

// The start-up's: a visible panel goes without its disappear animation.
void HidePanelAtOnce() {
  cGamePanel* panel = GetGamePanel();
  if (panel != nullptr && panel->IsVisible()) panel->ClosePanel(true);
}

// Clears the panel tooltip by setting an empty one.
void ClearPanelTooltip() {
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetTooltip(u"");
}

// Keeps the object's orientation and puts its world translation at (x, y, z).
void PlaceAt(cGameObject& object, float x, float y, float z) {
  D3DXMATRIX world = object.GetWorldMatrix();
  world._41 = x;
  world._42 = y;
  world._43 = z;
  object.SetWorldMatrix(world);
}

// operator[] inserts a null slot for a new name, and the form is made once. Later calls return the
// same form.
template <class Form>
Form* FindOrMake(std::map<std::string, Form*>& forms, const std::string& name, cGameObject* parent) {
  Form*& form = forms[name];
  if (form == nullptr) form = new Form(name, parent);
  return form;
}

// The tooltip is cleared even when no form of that name was ever made; the result is then null.
template <class Form>
Form* ShowMade(const std::map<std::string, Form*>& forms, const std::string& name) {
  ClearPanelTooltip();
  auto found = forms.find(name);
  if (found == forms.end()) return nullptr;
  found->second->Open();
  return found->second;
}

}  // namespace

// These globals are cleared by a location's destructor only while they name that location.
std::atomic<cLocationForm*> topLocation{nullptr};
std::atomic<cLocationForm*> locationToOpen{nullptr};
std::atomic<bool> locationChangePending{false};
std::string pendingLocationName;
std::atomic<cLocationForm*> replacedLocation{nullptr};
bool ispyCollecting = false;
bool ispyPageOpen = false;

// The tag constructor builds everything first, so a top-level location runs its restore or startup
// only on a fully built object.
cLocationForm::cLocationForm(cLocationForm* parent, const std::string& name)
    : cLocationForm(parent, name, kFinishOnAttach) {
  if (IsTopLevel()) FinishTopLevelBuild();
}

// A child built under a finished parent is finished at once, so its attach actions run
// immediately.
cLocationForm::cLocationForm(cLocationForm* parent, const std::string& name, cFinishOnAttach)
    : cGameWindow(name, parent), mParentLocation(parent), mFinished(parent != nullptr && parent->mFinished) {
  // What is missing is said once per location built.
  if (parent == nullptr) ForgetReportedResources();
  AssignSoundByName(mFoundSound, kFoundSoundName);
  // Without a scene there is no background, no classification and no scenario, and mHasScene keeps
  // the later startup from running.
  mHasScene = LoadSceneObjects();
  if (mHasScene) {
    TakeBackground();
    ClassifyObjects();
    LoadScenario();
  }
  SetCallback(kCloseButtonPath, "on_click", MakeDelegate(this, &cLocationForm::OnCloseClick));
}

// Each compare_exchange clears a global only if it still points here, so the globals of a
// different location are left alone. Sounds stop only if the location was finished and the sound
// set still exists.
cLocationForm::~cLocationForm() {
  if (mFinished && cSoundSet::IsAlive()) GetSoundSet()->StopAll();
  cLocationForm* self = this;
  topLocation.compare_exchange_strong(self, nullptr);
  self = this;
  locationToOpen.compare_exchange_strong(self, nullptr);
  self = this;
  replacedLocation.compare_exchange_strong(self, nullptr);
  if (IsTopLevel() && mFinished) ReleaseCursorObjects();
  if (IsTopLevel()) SaveState();
  if (mFinished) DropFoundEffects();
  mComics.clear();
  mMovies.clear();
  mFades.clear();
  mStates.clear();
}

// A minigame's scene goes by the minigame's name as a location's by the location's: a location
// named like a minigame shows the minigame's scene, which draws nothing of its own here.
bool cLocationForm::LoadSceneObjects() {
  if (LoadScene(GetName())) {
    if (cMiniGameFactory::Instance()->Registry().CanCreate(GetName())) {
      LogAt(cLog::kError, kSourceFile, __LINE__,
            "Location '%s' is named like the minigame '%s': it is built from that minigame's scene",
            GetName().c_str(), GetName().c_str());
    }
    return true;
  }
  LogAt(cLog::kError, kSourceFile, __LINE__, "Location '%s' has no scene: it stays empty", GetName().c_str());
  return false;
}

// The background is the child whose "background" property is "true"; its "just_close" makes any
// click outside the panel close this child location.
void cLocationForm::TakeBackground() {
  mBackground = FindChildByProperty("background", "true");
  if (mBackground != nullptr) mJustClose = ParseBool(mBackground->GetString("just_close"));
}

// Every child goes into mObjects for saving. "ispy" children become candidates, "ignore" children
// get nothing more, and the rest become hover objects, shown and enabled only when "tooltip" is
// "true".
void cLocationForm::ClassifyObjects() {
  for (cGameObject* object : GetChildren()) {
    mObjects.push_back(object);
    if (IsTrue(*object, "ispy")) {
      AddIspyCandidate(object);
    } else if (!IsTrue(*object, "ignore")) {
      mHoverObjects.push_back(object);
      const bool shown = IsTrue(*object, "tooltip");
      object->SetEnabled(shown);
      object->SetVisible(shown);
    }
  }
}

// Candidates group by display text, so two objects both labelled as a coin form one group. They
// stay visible but disabled until they are listed.
void cLocationForm::AddIspyCandidate(cGameObject* object) {
  const std::u16string text = GetObjectText(object->GetName());
  auto group = std::find_if(mIspyCandidates.begin(), mIspyCandidates.end(),
                            [&](const IspyGroup& candidate) { return candidate.text == text; });
  if (group == mIspyCandidates.end()) group = mIspyCandidates.insert(group, IspyGroup{text, {}});
  group->objects.push_back(object);
  object->SetEnabled(false);
  object->SetVisible(true);
}

// The document is held only while the states are built: they keep what they need.
void cLocationForm::LoadScenario() {
  cXmlResourceRef document;
  if (!TakeGameDocument(GetName(), document)) return;
  for (const cXmlNode* state = document->Root().FirstChild(); state != nullptr; state = state->Next()) {
    AddState(*state);
  }
}

void cLocationForm::AddState(const cXmlNode& element) {
  const std::string name = GetXmlAttribute(element, "name", "");
  // A later state with the same name replaces the earlier one; a missing name attribute files the
  // state under "".
  mStates[name] = std::make_unique<cStateDeclaration>(element, this);
}

// The order matters: attach actions run first, the record's owner is taken before the restore, and
// the globals point here before RestoreOrStartUp so that scenario commands find this location.
void cLocationForm::FinishTopLevelBuild() {
  MarkFinished();
  if (currentProgress != nullptr) mRecordOwner = currentProgress->GetName();
  if (cPanelSeam* panel = GetPanelSeam()) {
    panel->ClearInventory();
    panel->DetachFromCursor(nullptr);
  }
  topLocation = this;
  locationToOpen = this;
  locationChangePending = false;
  if (mHasScene) RestoreOrStartUp();
  if (currentProgress != nullptr) currentProgress->currentLocation = GetName();
  pendingLocationName.clear();
  mClosed = false;
}

void cLocationForm::MarkFinished() {
  mFinished = true;
  // The list is moved out before running, so actions are never iterated while being changed;
  // mFinished is already true, so a nested RunWhenAttached runs at once.
  std::vector<std::function<void()>> actions = std::move(mAttachActions);
  mAttachActions.clear();
  for (const std::function<void()>& action : actions) action();
  for (cLocationForm* child : mChildLocations) child->MarkFinished();
}

void cLocationForm::RunWhenAttached(std::function<void()> action) {
  if (mFinished) {
    action();
    return;
  }
  mAttachActions.push_back(std::move(action));
}

const cLocationForm& cLocationForm::TopOfTree() const {
  const cLocationForm* top = this;
  while (top->mParentLocation != nullptr) top = top->mParentLocation;
  return *top;
}

// Saving happens only from a finished top-level location, and only while the loaded progress is
// still the one that built it.
bool cLocationForm::IsRecordCurrent() const {
  const cLocationForm& top = TopOfTree();
  return top.mFinished && currentProgress != nullptr && currentProgress->GetName() == top.mRecordOwner;
}

// A close click is ignored while a child location is open.
void cLocationForm::OnCloseClick(cGameObject*) {
  if (mOpenChild == nullptr) Close();
}

// An empty name means the current state; an unknown name is logged and returns null.
cScenarioCommand* cLocationForm::GetState(const std::string& name) {
  if (name.empty()) return mCurrentState;
  auto found = mStates.find(name);
  if (found != mStates.end()) return found->second.get();
  LogMissingState(name);
  return nullptr;
}

void cLocationForm::LogMissingState(const std::string& name) const {
  LogAt(cLog::kError, kSourceFile, kStateNotFoundLine, "Location '%s' error. State '%s' not found.\n",
        GetName().c_str(), name.c_str());
}

// An unknown name keeps the state empty but remembers the name, so WriteScenario still saves it.
void cLocationForm::SetState(const std::string& name) {
  auto found = mStates.find(name);
  if (found == mStates.end()) {
    mCurrentState = nullptr;
    mStateName.clear();
    mMissingStateName = name;
    return;
  }
  mCurrentState = found->second.get();
  mStateName = name;
  mMissingStateName.clear();
}

// A newer fade replaces one still running on the object: two fades would both set its alpha,
// and the one ending last would decide whether it stays shown.
void cLocationForm::StartFade(cGameObject* object, bool show) {
  mFades.remove_if([object](const cLocationFade& fade) { return fade.object == object; });
  mFades.push_back(cLocationFade{object, show, cLocationFade::kLength, mNextFadeSerial++});
  // The fade starts from the far end: alpha 0 for a fade in and 1 for a fade out.
  object->SetVisible(true);
  object->SetColor(1, 1, 1, show ? 0.0f : 1.0f);
  mBusy.AddFade(mFades.back());
}

// A running fade decides the final visibility; without one, the current visibility does.
bool cLocationForm::EndsVisible(const cGameObject& object) const {
  const auto running = std::find_if(mFades.begin(), mFades.end(),
                                    [&object](const cLocationFade& fade) { return fade.object == &object; });
  return running != mFades.end() ? running->show : object.IsVisible();
}

// Example: remaining 0.2 of 0.5 gives left 0.4, so alpha is 0.6 when fading in and 0.4 when fading
// out. At left 0 the final visibility is set and the fade is dropped.
void cLocationForm::StepFades(float dt) {
  for (auto fade = mFades.begin(); fade != mFades.end();) {
    fade->remaining -= dt;
    const float left = Clamp(fade->remaining / cLocationFade::kLength, 0.0f, 1.0f);
    fade->object->SetColor(1, 1, 1, fade->show ? 1.0f - left : left);
    if (left > 0) {
      ++fade;
      continue;
    }
    fade->object->SetVisible(fade->show);
    fade = mFades.erase(fade);
  }
}

// Jumps every running fade to its end state with no animation.
void cLocationForm::CompleteFades() {
  for (const cLocationFade& fade : mFades) {
    fade.object->SetVisible(fade.show);
    fade.object->SetColor(1, 1, 1, fade.show ? 1.0f : 0.0f);
  }
  mFades.clear();
}

// Items flying into the inventory or found items flying, and item-list lines still changing,
// keep every location busy: a "delay" after a gift or a find waits for them.
bool cLocationForm::IsBusy() const {
  const cGamePanel* panel = GetGamePanel();
  if (panel != nullptr && (panel->IsInventoryFlying() || !panel->IsIspyIdle())) return true;
  return mBusy.IsBusy();
}

void cLocationForm::ClearBusy() { mBusy.Clear(); }

// Paths are dot-separated and each step searches the previous object, so "box.lid" is
// FindChild("box") then that child's FindChild("lid"). The component "parent" is resolved with
// this location's GetParent. The loop ends when start passes the end of the string.
cGameObject* cLocationForm::FindObject(const std::string& path) const {
  if (path.find(kPathSeparator) == std::string::npos) return FindChild(path);
  const cChildList* from = this;
  cGameObject* object = nullptr;
  size_t start = 0;
  while (start <= path.size()) {
    const size_t end = std::min(path.find(kPathSeparator, start), path.size());
    const std::string_view component = std::string_view(path).substr(start, end - start);
    object = component == kParentComponent ? GetParent() : from->FindChild(component);
    if (object == nullptr) return nullptr;
    from = object;
    start = end + 1;
  }
  return object;
}

// A child location is made on the first request and kept in mChildLocations; its constructor does
// not run a top-level build.
cLocationForm* cLocationForm::GetChildLocation(const std::string& name) {
  for (cLocationForm* child : mChildLocations) {
    if (child->GetName() == name) return child;
  }
  mChildLocations.push_back(new cLocationForm(this, name));
  return mChildLocations.back();
}

// Resets in order: busy marks, the record when top-level, the panel, the open child, the objects,
// then the "startup" state's scenario. Without "startup", the current state stays the command.
// Children are reset after their parent.
void cLocationForm::RunStartup() {
  ClearBusy();
  if (IsTopLevel()) ResetProgressForStartup();
  if (currentProgress != nullptr) currentProgress->panelVisible = false;
  HidePanelAtOnce();
  if (mOpenChild != nullptr) {
    mOpenChild->SetVisible(false);
    mOpenChild = nullptr;
  }
  ResetObjectsForStartup();
  auto startup = mStates.find(kStartupState);
  mCurrentCommand = startup != mStates.end() ? RunScenario(startup->second.get()) : mCurrentState;
  for (const auto& [name, state] : mStates) ResetStarted(state.get());
  for (cLocationForm* child : mChildLocations) child->RunStartup();
}

// Empties the panel's inventory and item list and the hidden-object groups, then the progress
// record's sounds, cursor objects, aims, music and inventory, and sets hint charge back to full.
void cLocationForm::ResetProgressForStartup() {
  if (cPanelSeam* panel = GetPanelSeam()) panel->ClearInventory();
  if (cGamePanel* panel = GetGamePanel()) panel->ClearItemList();
  mIspyGroups.clear();
  ispyCollecting = false;
  SetIspyOpen("", false);
  if (currentProgress == nullptr) return;
  currentProgress->loopedSounds.clear();
  currentProgress->cursorObjects.clear();
  currentProgress->aims.clear();
  currentProgress->aimTexts.clear();
  currentProgress->hintCharge = 1.0f;
  currentProgress->musicTrack.clear();
  currentProgress->inventory.clear();
}

// Repeats the visibility rules of ClassifyObjects and makes the objects opaque again, undoing
// fades and finds.
void cLocationForm::ResetObjectsForStartup() {
  for (cGameObject* object : mHoverObjects) {
    const bool shown = IsTrue(*object, "tooltip");
    object->SetEnabled(shown);
    object->SetVisible(shown);
    object->SetColor(1, 1, 1, 1);
  }
  for (const IspyGroup& group : mIspyCandidates) {
    for (cGameObject* object : group.objects) {
      object->SetEnabled(false);
      object->SetVisible(true);
      object->SetColor(1, 1, 1, 1);
    }
  }
}

// Looks the text up in the "default" chapter under the location's name.
std::u16string cLocationForm::GetObjectText(const std::string& objectName) const {
  return GetTextManager()->Find("default", GetName(), objectName);
}

// The instances stay alive with the location, keeping the item models loaded.
void cLocationForm::PreloadItemModel(const std::string& item) {
  mItemModels.push_back(std::make_unique<cMeshInstance>(item));
}

// The running sum feeds the threshold in AdvanceRandomSounds.
void cLocationForm::AddRandomSound(const std::string& soundName, float weight) {
  RandomSound entry;
  AssignNamedSound(entry.sound, soundName, "the scenario of " + GetName());
  entry.weight = weight;
  mRandomSoundWeightSum += weight;
  mRandomSounds.push_back(entry);
}

// There are three outcomes: a current state saves its name and stream; a missing state saves only
// its name; with neither, the startup stream is saved while "startup" is still running.
void cLocationForm::WriteScenario(LocationRecord& record) const {
  record.scenario.SetSize(0);
  if (mCurrentState != nullptr) {
    record.stateName = mStateName;
    mCurrentState->Save(record.scenario);
    return;
  }
  record.stateName = mMissingStateName;
  auto startup = mStates.find(kStartupState);
  if (mMissingStateName.empty() && mCurrentCommand != nullptr && startup != mStates.end()) {
    startup->second->Save(record.scenario);
  }
}

// An empty state name means the startup branch. An unknown name leaves no command and fails the
// restore.
bool cLocationForm::ReadScenario(LocationRecord& record) {
  if (record.stateName.empty()) return ReadStartupBranch(record);
  SetState(record.stateName);
  mCurrentCommand = mCurrentState;
  if (mCurrentState == nullptr) return false;
  record.scenario.Seek(0, cStream::kBegin);
  return mCurrentState->Restore(record.scenario);
}

// ---- Life cycle, child locations, pop-ups and the click state ----

void cLocationForm::Open() {
  // Each Open resets the per-visit flags, and the hover delay holds back the first cursor choice.
  mHoverDelay = kHoverDelay;
  mLensShown = false;
  mOpenMiniGame = nullptr;
  mRandomSoundsOn = true;
  mClickedName.clear();
  mJustOpened = true;
  cGameWindow::Open();
  // With a period of 10 seconds, the first sound comes after 8 to 12 seconds.
  mRandomSoundTimer = RandomRange(kRandomSoundLow * mRandomSoundPeriod, kRandomSoundHigh * mRandomSoundPeriod);
  mClickedThisFrame = false;
  mUpdatedSinceOpen = false;
  if (IsTopLevel()) OpenTopLevelServices();
  StartRecordedSounds();
  // The scenario resumes from the command it stopped at.
  if (mCurrentCommand != nullptr) mCurrentCommand = RunScenario(mCurrentCommand);
}

// The page-turn window goes to the origin, and the dialogs go to kDialogDepth while keeping their
// x and y.
void cLocationForm::OpenTopLevelServices() {
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetHintAllowed(true);
  GetSoundSet()->StopAll();
  if (cGameWindow* pageTurn = FindPageTurnWindow()) {
    PlaceAt(*pageTurn, 0, 0, 0);
    pageTurn->Open();
  }
  ShowPanelAsRecorded();
  if (cDialogManager* dialogs = GetDialogManager()) {
    dialogs->MoveInSiblings(false);
    const D3DXMATRIX& world = dialogs->GetWorldMatrix();
    PlaceAt(*dialogs, world._41, world._42, kDialogDepth);
    dialogs->Open();
  }
  if (cHelpManager* help = GetHelpManager()) {
    help->MoveInSiblings(false);
    help->Open();
  }
}

// A looped sound that already plays is not started twice: a child location opens over its
// parent's sounds.
void cLocationForm::StartRecordedSounds() {
  if (currentProgress == nullptr) return;
  // The music track and looped sounds come from the progress record, so they carry over between
  // locations.
  AssignSoundByName(mMusic, currentProgress->musicTrack);
  PlayMusic(mMusic);
  for (const std::string& name : currentProgress->loopedSounds) {
    cSoundResourceRef sound;
    AssignSoundByName(sound, name);
    if (!GetSoundSet()->IsPlaying(sound)) GetSoundSet()->Play(sound, true, 0);
  }
}

// Fades finish before the save, so faded objects are saved in their final visibility.
void cLocationForm::Close() {
  mJustOpened = false;
  if (IsTopLevel()) {
    CloseTopLevel();
  } else {
    cGameWindow::Close();
  }
  CompleteFades();
  if (IsTopLevel()) SaveState();
}

// With no change pending, the location plays its disappear state with the page turn closing. With
// a change pending, it closes at once, turns transparent and closes the services with their
// animations.
void cLocationForm::CloseTopLevel() {
  replacedLocation = this;
  if (!locationChangePending) {
    if (cGameWindow* pageTurn = FindPageTurnWindow()) pageTurn->Close();
    SetStateValue(kDisappear);
    return;
  }
  cGameWindow::Close();
  // After the window's close, whose disappear state would make the form opaque again.
  SetColor(0, 0, 0, 0);
  CloseServices(false);
}

// With hideAtOnce, the dialogs are also forced straight into the hidden state.
void cLocationForm::CloseServices(bool hideAtOnce) {
  if (cPanelSeam* panel = GetPanelSeam()) panel->ClosePanel(hideAtOnce);
  if (cDialogManager* dialogs = GetDialogManager()) {
    dialogs->Close();
    if (hideAtOnce) dialogs->EnterState(kHidden);
  }
  if (cHelpManager* help = GetHelpManager()) help->Close();
}

void cLocationForm::EnterState(int32_t state) {
  // Re-entering the current state does nothing, so animations are not restarted.
  if (state == GetState()) return;
  cGameWindow::EnterState(state);
  switch (state) {
    case kAppear:
      // A top-level location has no window fade and appears opaque; a child starts transparent and
      // fades in over kChildFadeTime.
      mWindowFade = IsTopLevel() ? 0.0f : kChildFadeTime;
      SetColor(1, 1, 1, mWindowFade == 0 ? 1.0f : 0.0f);
      break;
    case kDisappear:
      mWindowFade = IsTopLevel() ? 0.0f : kChildFadeTime;
      SetColor(1, 1, 1, 1);
      break;
    case kWorking:
      ObjectAnimation().PlayMotion(kWorkingAnimation);
      ModelAnimation().Play(kWorkingAnimation);
      break;
    default:
      break;
  }
}

// Example: if kChildFadeTime is 0.25 and 0.1 seconds are left, the alpha is 1 − 0.4 = 0.6. The
// base step runs only after the fade ends.
bool cLocationForm::AppearStep(float dt) {
  if (!IsTopLevel()) {
    mWindowFade -= dt;
    SetColor(1, 1, 1, 1.0f - Clamp(mWindowFade / kChildFadeTime, 0.0f, 1.0f));
    if (mWindowFade >= 0) return false;
  }
  return cGameWindow::AppearStep(dt);
}

// A top-level location waits for the page turn's "disappear" to end, then hides the services at
// once and reports itself done without the base step. A child fades out first.
bool cLocationForm::DisappearStep(float dt) {
  if (IsTopLevel()) {
    const cGameWindow* pageTurn = FindPageTurnWindow();
    if (pageTurn != nullptr && pageTurn->ModelAnimation().IsPlaying(kDisappearAnimation)) return false;
    CloseServices(true);
    return true;
  }
  mWindowFade -= dt;
  SetColor(1, 1, 1, Clamp(mWindowFade / kChildFadeTime, 0.0f, 1.0f));
  if (mWindowFade >= 0) return false;
  return cGameWindow::DisappearStep(dt);
}

// mClosed lets Update delete the top-level location.
void cLocationForm::OnClosed() {
  if (IsTopLevel()) mClosed = true;
}

// An open minigame is drawn in place of the location.
void cLocationForm::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  if (mOpenMiniGame != nullptr) {
    mOpenMiniGame->CollectForDrawing(list, camera);
    return;
  }
  cGameWindow::CollectForDrawing(list, camera);
}

void cLocationForm::OpenChildLocation(cLocationForm* child) {
  ClearPanelTooltip();
  GetCursorManager()->SetCursor(kDefaultCursor);
  mOpenChild = child;
  child->Open();
}

cComicsForm* cLocationForm::GetComics(const std::string& name) { return FindOrMake(mComics, name, this); }

cMovieForm* cLocationForm::GetMovie(const std::string& name) { return FindOrMake(mMovies, name, this); }

cComicsForm* cLocationForm::ShowComics(const std::string& name) { return ShowMade(mComics, name); }

cMovieForm* cLocationForm::ShowMovie(const std::string& name) { return ShowMade(mMovies, name); }

// Closing without locationChangePending takes the disappear path with the page turn.
void cLocationForm::OpenMap() {
  GetSoundSet()->StopAll();
  if (cLocationForm* top = topLocation.load()) top->Close();
  CloseSharedDialogs();
}

// If keepScreen is false, the pending flag makes the top location close at once and transparent;
// if true, it plays its disappear animation.
void cLocationForm::BackToMainMenu(bool keepScreen) {
  GetSoundSet()->StopAll();
  if (cLocationForm* top = topLocation.load()) {
    locationChangePending = !keepScreen;
    top->Close();
  }
  if (gameApp != nullptr) gameApp->ShowMainMenu();
  GetCursorManager()->SetCursor(kDefaultCursor);
}

// The page turn is the location's great-grandparent, and it counts only if its kPageTurnTargetPath
// still leads to the location's parent.
cGameWindow* cLocationForm::FindPageTurnWindow() const {
  cGameObject* target = GetParent();
  cGameObject* rt = target != nullptr ? target->GetParent() : nullptr;
  cGameObject* window = rt != nullptr ? rt->GetParent() : nullptr;
  if (window == nullptr || window->FindChildByPath(kPageTurnTargetPath) != target) return nullptr;
  return dynamic_cast<cGameWindow*>(window);
}

void cLocationForm::ReleaseCursorObjects() {
  if (cPanelSeam* panel = GetPanelSeam()) panel->DetachFromCursor(nullptr);
}

// ---- Input and the per-frame update ----

namespace {

const char* const kLensCursor = "lens";
const char* const kWrongClickDialog = "special";
const char* const kWrongClickEntry = "wrong";
const char* const kGlowAnimation = "glow";
const char* const kNeighbourPrefix = "location";
// Open a close-up location.
constexpr int32_t kCloseUpHint = 3;

bool IsCheatOn() { return cProfileManager::IsAlive() && GetProfileManager()->IsCheatOn(); }

// The input manager's key code is the keyboard block times 256 plus the key; the key counts only
// while cheats are on.
bool IsDebugKeyPressed(uint8_t key) { return IsCheatOn() && IsKeyPressed(cInputManager::kKeyboardBlock * 256 + key); }

// Without a panel, a working travel map counts instead.
bool IsOptionsOrMapOpen() {
  cPanelSeam* panel = GetPanelSeam();
  return panel != nullptr ? panel->IsOptionsOrMapOpen() : IsTravelMapWorking();
}

bool IsObjectivesVisible() {
  cPanelSeam* panel = GetPanelSeam();
  return panel != nullptr && panel->IsObjectivesVisible();
}

bool ClickHitsPanel() {
  cPanelSeam* panel = GetPanelSeam();
  return panel != nullptr && panel->HitTest();
}

bool IsHelpArrowShown() {
  const cHelpManager* help = GetHelpManager();
  return help != nullptr && help->IsShowing();
}

// The help manager passes the click that dismissed its arrow on to the scene.
bool IsPassingDismissingClick() {
  const cHelpManager* help = GetHelpManager();
  return help != nullptr && help->IsPassingClick();
}

// Points the help arrow "rt" at the object, without text; whether an arrow shows.
bool ShowHelpArrow(cGameObject* target) {
  cHelpManager* help = GetHelpManager();
  if (help == nullptr || target == nullptr) return false;
  help->ShowHint("", target, cHelpManager::kRight, nullptr);
  return help->IsShowing();
}

// The number after the name's first characters: optional blanks and sign, then digits; 0 when
// there are none.
int LocationNumber(const std::string& name) {
  // atoi reads from the offset onward, so digits followed by other characters still give their
  // number.
  if (name.size() <= cLocationForm::kLocationNumberOffset) return 0;
  return std::atoi(name.c_str() + cLocationForm::kLocationNumberOffset);
}

void StopAllSounds() {
  if (cSoundSet::IsAlive()) GetSoundSet()->StopAll();
}

}  // namespace

// The order matters: the click flag is cleared before any early return, lights are re-registered,
// debug keys are read, and then the click goes either to the hidden-object search or to hovering.
// Returns true only when the location stopped working during this pass.
bool cLocationForm::HandleInput() {
  if (GetState() != kWorking) return false;
  mClickedThisFrame = false;
  if (IsInputPaused()) return false;
  mClickedName.clear();
  if (mOpenChild != nullptr) return false;
  // The lights under the pointer register again in this pass; an arrow keeps its anchor's light.
  if (!IsHelpArrowShown()) hoveredLight = nullptr;
  RestartOnDebugKey();
  if (AskForNeighbourOnDebugKey()) return false;
  mHoverName.clear();
  if (IsLeftButtonPressed()) {
    mClickedThisFrame = true;
    // A just-close child closes on any click that misses the panel.
    if (mJustClose && !IsTopLevel() && !ClickHitsPanel()) {
      Close();
      return false;
    }
  }
  if (ispyCollecting) {
    TakeIspyClick();
  } else {
    TakeHoverAndClick();
  }
  if (GetState() != kWorking) return true;
  return cGameObject::HandleInput();
}

bool cLocationForm::IsInputPaused() const {
  return IsDialogueActive() || IsOptionsOrMapOpen() || IsObjectivesVisible();
}

// F2 with cheats on empties the hidden-object state and restarts the whole tree from "startup".
void cLocationForm::RestartOnDebugKey() {
  if (!IsDebugKeyPressed(DIK_F2)) return;
  cLocationForm* top = TopLevel();
  top->SetIspyOpen("", false);
  if (cGamePanel* panel = GetGamePanel()) panel->ClearItemList();
  top->mIspyGroups.clear();
  ispyCollecting = false;
  top->RunStartup();
}

// Example: in location 4, F6 asks for location 5 and F5 for location 3. If both keys are pressed,
// F5 wins. At the first or last number, the key in that direction does nothing.
bool cLocationForm::AskForNeighbourOnDebugKey() {
  if (!IsTopLevel()) return false;
  const bool previous = IsDebugKeyPressed(DIK_F5);
  const bool next = IsDebugKeyPressed(DIK_F6);
  if (!previous && !next) return false;
  const int number = LocationNumber(GetName());
  int target = 0;
  if (next && number >= 1 && number < kLastLocationNumber) target = number + 1;
  if (previous && number > 1) target = number - 1;
  if (target == 0) return false;
  if (cGameWindow* map = travelMap) map->Open();
  locationChangePending = true;
  pendingLocationName = kNeighbourPrefix + std::to_string(target);
  return true;
}

// When the pointer is on the panel, there is no tooltip and no hover name. mLastClickedName
// outlives the frame, so AddInventoryFromClick can use it later.
void cLocationForm::TakeHoverAndClick() {
  cGameObject* winner = FindHoveredObject();
  if (winner == nullptr) {
    ClearPanelTooltip();
    return;
  }
  cPanelSeam* panel = GetPanelSeam();
  if (panel != nullptr && panel->IsPointerOnPanel()) return;
  if (panel != nullptr) panel->SetTooltip(GetObjectText(winner->GetName()));
  mHoverName = winner->GetName();
  if (mClickedThisFrame && !ClickHitsPanel()) {
    mClickedName = mHoverName;
    mLastClickedName = mHoverName;
  }
}

// The nearest (smallest world z) of the shown and enabled objects whose collision the pick ray
// hits; the earlier one on equal z.
cGameObject* cLocationForm::FindHoveredObject() {
  return NearestUnderPointer(mHoverObjects, [](const cGameObject& object) { return object.IsVisible(); });
}

// Each early return skips the rest of the frame. Scenario steps run before the window update and
// the fades, and the cursor item drops only on a click that nothing consumed.
void cLocationForm::Update(float dt) {
  if (GetState() == kDisappear || GetState() == kDone) {
    UpdateWhileLeaving(dt);
    return;
  }
  if (IsTravelMapWorking()) return;
  StepIspyHelp(dt);
  UpdateCursorShape(dt);
  if (IsOptionsOrMapOpen()) return;
  if (CloseOnOutsideClick()) return;
  mUpdatedSinceOpen = true;
  AdvanceRandomSounds(dt);
  if (IsScenarioStepAllowed()) RunScenarioStep();
  ReadUpdateDebugKeys();
  // A child location that has hidden itself is no longer treated as open.
  if (mOpenChild != nullptr && !mOpenChild->IsVisible()) mOpenChild = nullptr;
  cGameWindow::Update(dt);
  StepFades(dt);
  if (mClickedThisFrame && mOpenChild == nullptr && !IsPassingDismissingClick()) {
    if (cPanelSeam* panel = GetPanelSeam()) panel->DropCursorItem();
  }
  if (IsTopLevel() && !pendingLocationName.empty() && !locationLoading) ChangeLocation();
  if (IsTopLevel() && mClosed) DeleteWhenClosed();
  mClickedThisFrame = false;
}

// Only the location recorded in replacedLocation is deleted from here.
void cLocationForm::UpdateWhileLeaving(float dt) {
  cGameWindow::Update(dt);
  if (mClosed && replacedLocation.load() == this) {
    DeleteWhenClosed();
    replacedLocation = nullptr;
  }
}

// Sounds stop on both sides of the mark: the deletion must not leave a voice of the location.
void cLocationForm::DeleteWhenClosed() {
  StopAllSounds();
  MarkForDelete();
  StopAllSounds();
}

// The first choice waits kHoverDelay after Open; from then on it is made in every frame.
void cLocationForm::UpdateCursorShape(float dt) {
  mHoverDelay -= dt;
  // The lens shows when the hovered object has a close-up hint in the current state.
  if (GetState() != kWorking || mOpenChild != nullptr || mHoverDelay >= 0 || locationLoading || IsDialogueActive()) {
    return;
  }
  bool lens = false;
  cGameObject* top = GetGameScene()->GetTopModal();
  if (!IsOptionsOrMapOpen() && !mHoverName.empty() && !IsHelpArrowShown() && (top == nullptr || top == this)) {
    std::vector<HintTarget> targets;
    CollectHintTargets(mHoverName, targets, kCloseUpHint);
    lens = !targets.empty();
  }
  mLensShown = lens;
  GetCursorManager()->SetCursor(lens ? kLensCursor : kDefaultCursor);
}

// A click outside the zoom's background; whether the update ends here.
bool cLocationForm::CloseOnOutsideClick() {
  // The function returns true even when the close is blocked, so the rest of the update skips that
  // frame.
  if (!mUpdatedSinceOpen || !mClickedThisFrame || IsTopLevel()) return false;
  if (mBackground == nullptr || !mBackground->IsEnabled() || mBackground->GetObjectBoxHit()) return false;
  const bool blocked = IsDialogueActive() || IsOptionsOrMapOpen() || IsObjectivesVisible() || ClickHitsPanel();
  if (!blocked && GetState() == kWorking) Close();
  return true;
}

// Once per frame: the periods are those the scenario set. Without a period above 0 the countdown
// would re-arm at 0 and a sound would play every frame, so none plays.
void cLocationForm::AdvanceRandomSounds(float dt) {
  if (!mRandomSoundsOn || !(mRandomSoundPeriod > 0)) return;
  mRandomSoundTimer -= dt;
  if (mRandomSoundTimer >= 0 || mRandomSounds.empty()) return;
  mRandomSoundTimer = RandomRange(kRandomSoundLow * mRandomSoundPeriod, kRandomSoundHigh * mRandomSoundPeriod);
  const size_t count = mRandomSounds.size();
  // The threshold is a random share of the mean weight. For weights 1 and 3 the mean is 2: a draw
  // of 0.5 gives 1, which leaves only the 3, and a draw of 0.2 gives 0.4, which leaves both. With
  // no candidates, any entry is picked with equal chance.
  const float threshold = RandomFloat() * mRandomSoundWeightSum / static_cast<float>(count);
  std::vector<const RandomSound*> candidates;
  for (const RandomSound& entry : mRandomSounds) {
    if (entry.weight > threshold) candidates.push_back(&entry);
  }
  const RandomSound& chosen =
      candidates.empty() ? mRandomSounds[RandomIndex(count)] : *candidates[RandomIndex(candidates.size())];
  GetSoundSet()->Play(chosen.sound, false, 0);
}

// The scenario of a child location runs only while the top-level location works.
bool cLocationForm::IsScenarioStepAllowed() const {
  const cLocationForm* top = topLocation;
  return !IsOptionsOrMapOpen() && top != nullptr && top->GetState() == kWorking && !IsHelpArrowShown() &&
         mOpenChild == nullptr && mCurrentCommand != nullptr && !ispyCollecting;
}

// A click counts once. It is a wrong click when the scenario left it unconsumed while an item
// hangs on the cursor.
void cLocationForm::RunScenarioStep() {
  mClickConsumed = false;
  mCurrentCommand = RunScenario(mCurrentCommand);
  mapExpectsLocation = true;
  cPanelSeam* panel = GetPanelSeam();
  if (!mClickConsumed && !mClickedName.empty() && panel != nullptr && !panel->GetCursorItemName().empty()) {
    PlayWrongClick();
  }
  mClickedName.clear();
}

// Picks an entry from "wrong1" to "wrong" followed by kWrongClickLines, and skips it while a
// dialogue is active.
void cLocationForm::PlayWrongClick() {
  cDialogManager* dialogs = GetDialogManager();
  if (dialogs == nullptr || dialogs->IsActive()) return;
  const int line = Random() % kWrongClickLines + 1;
  dialogs->Play(kWrongClickDialog, kWrongClickEntry + std::to_string(line));
}

// F4 with cheats on refills the hint and plays the panel's glow. F3, or a finished search, ends
// hidden-object collecting.
void cLocationForm::ReadUpdateDebugKeys() {
  if (IsDebugKeyPressed(DIK_F4)) {
    if (currentProgress != nullptr) currentProgress->hintCharge = 1.0f;
    if (cPanelSeam* panel = GetPanelSeam()) panel->PlayPanelAnimation(kGlowAnimation);
  }
  if (IsDebugKeyPressed(DIK_F3) || IsIspyCollectDone()) EndIspyCollecting();
}

void cLocationForm::EndIspyCollecting() {
  if (cGamePanel* panel = GetGamePanel()) panel->ClearItemList();
  mIspyGroups.clear();
  ispyCollecting = false;
}

// Once per request: the loader sets locationLoading until the new location is posted.
void cLocationForm::ChangeLocation() {
  replacedLocation = this;
  if (GetState() == kWorking) Close();
  if (cDialogManager* dialogs = GetDialogManager()) dialogs->Stop();
  if (currentProgress != nullptr) currentProgress->currentLocation = pendingLocationName;
  StartLocationLoader(pendingLocationName);
}

// With no name, every hint is collected and stable-sorted by kind, so equal kinds keep the state's
// order. With a name, only hints of that kind for that object remain.
void cLocationForm::CollectHintTargets(const std::string& objectName, std::vector<HintTarget>& targets, int32_t kind) {
  hintContext.Clear();
  if (mCurrentState == nullptr) return;
  if (objectName.empty()) {
    mCurrentState->CollectHints(targets, false);
    std::stable_sort(targets.begin(), targets.end(),
                     [](const HintTarget& a, const HintTarget& b) { return a.kind < b.kind; });
    return;
  }
  hintContext.queryObject = objectName;
  mCurrentState->CollectHints(targets, true);
  targets.erase(std::remove_if(targets.begin(), targets.end(), [&](const HintTarget& target) { return target.kind != kind; }),
                targets.end());
}

// ---- The panel's side ----

namespace {

const char* const kAimsChapter = "aims";
// Where ShowPanel puts the panel.
constexpr float kPanelDepth = -1000;

}  // namespace

// Brings the panel in line with the record's panelVisible.
void cLocationForm::ShowPanelAsRecorded() {
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr || currentProgress == nullptr) return;
  if (currentProgress->panelVisible && !panel->IsVisible()) {
    ShowPanel(true);
  } else if (!currentProgress->panelVisible && panel->IsVisible()) {
    panel->Close();
    currentProgress->panelVisible = false;
  }
}

void cLocationForm::AddAim(const std::string& aim, int32_t arg) {
  const std::u16string text = GetTextManager()->Find(kAimsChapter, GetName(), aim);
  if (cGamePanel* panel = GetGamePanel()) panel->GetAim(aim, text, arg);
}

// The flight starts at the clicked object's world translation plus the centre of its box; without
// a clicked object it starts from identity, and the last argument says so.
void cLocationForm::AddInventoryFromClick(const std::string& item, int32_t count) {
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr) return;
  D3DXMATRIX source;
  D3DXMatrixIdentity(&source);
  const cGameObject* clicked = FindChild(mLastClickedName);
  if (clicked != nullptr) {
    const D3DXMATRIX& world = clicked->GetWorldMatrix();
    const D3DXVECTOR3 centre = GetBoxCenter(clicked->GetLocalBox());
    D3DXMatrixTranslation(&source, world._41 + centre.x, world._42 + centre.y, world._43 + centre.z);
  }
  panel->AddInventory(source, item, count, clicked != nullptr);
  // A listed item picked up this way counts its line down.
  if (clicked != nullptr) panel->OnIspyFound(D3DXMATRIX(), mClickedName, nullptr);
}

// Example: "lid" inside the child location "chest" gives "chest.lid". The top-level location's own
// name is not included.
std::string cLocationForm::PathFromTop(const cGameObject& object) const {
  std::string path = object.GetName();
  for (const cGameObject* above = object.GetParent(); above != nullptr; above = above->GetParent()) {
    const auto* location = dynamic_cast<const cLocationForm*>(above);
    if (location != nullptr && location->IsTopLevel()) break;
    path = above->GetName() + kPathSeparator + path;
  }
  return path;
}

// A path is recorded once, relative to the top-level location, so ShowPanel can attach it again
// later.
void cLocationForm::AddToCursor(const std::string& path) {
  cGameObject* object = FindObject(path);
  if (object == nullptr) return;
  if (currentProgress != nullptr) {
    std::vector<std::string>& carried = currentProgress->cursorObjects;
    const std::string full = PathFromTop(*object);
    if (std::find(carried.begin(), carried.end(), full) == carried.end()) carried.push_back(full);
  }
  if (cGamePanel* panel = GetGamePanel()) panel->AttachToCursor(object);
}

// An empty path detaches everything and clears the record.
void cLocationForm::RemoveFromCursor(const std::string& path) {
  cGamePanel* panel = GetGamePanel();
  if (path.empty()) {
    if (panel != nullptr) panel->DetachFromCursor(nullptr);
    if (currentProgress != nullptr) currentProgress->cursorObjects.clear();
    return;
  }
  cGameObject* object = FindObject(path);
  if (object == nullptr) return;
  if (currentProgress != nullptr) {
    std::vector<std::string>& carried = currentProgress->cursorObjects;
    carried.erase(std::remove(carried.begin(), carried.end(), PathFromTop(*object)), carried.end());
  }
  if (panel != nullptr) panel->DetachFromCursor(object);
}

// The panel goes to kPanelDepth, keeping its x and y, and shows the clothes of the top location.
void cLocationForm::ShowPanel(bool show) {
  cGamePanel* panel = GetGamePanel();
  if (!show) {
    if (panel != nullptr) panel->Close();
    if (currentProgress != nullptr) currentProgress->panelVisible = false;
    return;
  }
  cLocationForm* top = topLocation.load();
  if (panel != nullptr) {
    panel->MoveInSiblings(false);
    const D3DXMATRIX& world = panel->GetWorldMatrix();
    PlaceAt(*panel, world._41, world._42, kPanelDepth);
    panel->Open();
    if (top != nullptr) panel->ShowClothes(top->GetName());
  }
  if (currentProgress == nullptr) return;
  if (top != nullptr) {
    // A copy: attaching adds to the record's list.
    const std::vector<std::string> carried = currentProgress->cursorObjects;
    for (const std::string& path : carried) top->AddToCursor(path);
  }
  currentProgress->panelVisible = true;
}

// ---- Saved state ----

bool cLocationForm::SaveState() {
  // Nothing to save counts as success.
  if (!IsRecordCurrent()) return true;
  StoreState(*currentProgress);
  return currentProgress->SaveIfNamed();
}

// Objects are saved in mObjects order, and matching on restore relies on that order; children
// write their own records into the same progress.
void cLocationForm::StoreState(cGameProgress& progress) const {
  LocationRecord& record = progress.locations[GetName()];
  WriteScenario(record);
  if (IsTopLevel()) StoreIspyState(progress);
  record.root = ObjectRecord();
  for (cGameObject* object : mObjects) {
    record.root.children.emplace_back();
    SaveObjectState(record.root.children.back(), *object);
  }
  for (const cLocationForm* child : mChildLocations) child->StoreState(progress);
}

// Each remaining item's name is saved, group by group.
void cLocationForm::StoreIspyState(cGameProgress& progress) const {
  progress.collecting = ispyCollecting;
  progress.pageOpen = ispyPageOpen;
  progress.linesFound = mIspyFound;
  progress.pageObjects = mIspyTotal;
  progress.ispyRemaining.clear();
  for (const IspyGroup& group : mIspyGroups) {
    for (const cGameObject* object : group.objects) progress.ispyRemaining.push_back(object->GetName());
  }
}

// All scenarios and all objects are checked before any object state is applied, so a mismatch
// leaves the objects untouched.
bool cLocationForm::RestoreSavedState() {
  if (currentProgress == nullptr) return false;
  if (!TakeSavedScenarios(*currentProgress) || !MatchesSavedObjects(*currentProgress)) {
    ForgetScenarioPosition();
    return false;
  }
  ApplySavedObjects(*currentProgress);
  return true;
}

// An empty stream means nothing was running, which is a valid state. Otherwise the startup
// scenario must restore and leave a command.
bool cLocationForm::ReadStartupBranch(LocationRecord& record) {
  mCurrentState = nullptr;
  mStateName.clear();
  mMissingStateName.clear();
  mCurrentCommand = nullptr;
  if (record.scenario.Size() == 0) return true;
  auto startup = mStates.find(kStartupState);
  if (startup == mStates.end()) return false;
  record.scenario.Seek(0, cStream::kBegin);
  return startup->second->Restore(record.scenario) && mCurrentCommand != nullptr;
}

// all_of stops at the first child that fails.
bool cLocationForm::TakeSavedScenarios(cGameProgress& progress) {
  LocationRecord* record = progress.FindLocation(GetName());
  if (record == nullptr || !ReadScenario(*record)) return false;
  return std::all_of(mChildLocations.begin(), mChildLocations.end(),
                     [&](cLocationForm* child) { return child->TakeSavedScenarios(progress); });
}

bool cLocationForm::MatchesSavedObjects(const cGameProgress& progress) const {
  const LocationRecord* record = progress.FindLocation(GetName());
  if (record == nullptr || !::MatchesSavedObjects(record->root, mObjects)) return false;
  return std::all_of(mChildLocations.begin(), mChildLocations.end(),
                     [&](const cLocationForm* child) { return child->MatchesSavedObjects(progress); });
}

// Records are assumed present, since MatchesSavedObjects has already found them.
void cLocationForm::ApplySavedObjects(const cGameProgress& progress) {
  const LocationRecord* record = progress.FindLocation(GetName());
  for (cGameObject* object : mObjects) ApplySavedObjectState(record->root, *object);
  for (cLocationForm* child : mChildLocations) child->ApplySavedObjects(progress);
}

// Clears the scenario position of the whole tree after a failed restore.
void cLocationForm::ForgetScenarioPosition() {
  mCurrentState = nullptr;
  mStateName.clear();
  mMissingStateName.clear();
  mCurrentCommand = nullptr;
  for (cLocationForm* child : mChildLocations) child->ForgetScenarioPosition();
}

// A record that no longer fits (a changed scenario or scene, damaged bytes) is not the player's
// fault: the location starts afresh, and the log says why once.
void cLocationForm::RestoreOrStartUp() {
  const bool saved = currentProgress != nullptr && currentProgress->FindLocation(GetName()) != nullptr;
  if (saved && RestoreSavedState()) {
    GiveBackSavedPlay();
    return;
  }
  if (saved) {
    LogAt(cLog::kError, kSourceFile, __LINE__,
          "Location '%s': its saved state does not fit its scenario or scene; it starts afresh", GetName().c_str());
  }
  RunStartup();
}

// The inventory leaves the record and comes back through the panel, which enters it again; without
// a panel the record keeps it.
void cLocationForm::GiveBackSavedPlay() {
  cGameProgress& progress = *currentProgress;
  if (cGamePanel* panel = GetGamePanel()) {
    const std::vector<cProgressData::InventoryEntry> inventory = std::move(progress.inventory);
    progress.inventory.clear();
    D3DXMATRIX origin;
    D3DXMatrixIdentity(&origin);
    for (const cProgressData::InventoryEntry& entry : inventory) panel->AddInventory(origin, entry.item, entry.count, false);
  }
  if (progress.pageOpen || ispyPageOpen) {
    // ispyPageOpen is set to the opposite of the saved value, so SetIspyOpen does not stop at its
    // equal-state check and actually opens or closes the page.
    ispyPageOpen = !progress.pageOpen;
    SetIspyOpen(progress.ispyPage, progress.pageOpen);
  }
  const std::vector<std::string> remaining = progress.ispyRemaining;
  for (const std::string& name : remaining) {
    if (!name.empty() && !IsListedIspyItem(name)) AddIspyItem(name);
  }
  Update(0);
  // The counts are set last, because SetIspyOpen zeroes mIspyFound and ListPageItems recounts
  // mIspyTotal.
  mIspyFound = progress.linesFound;
  mIspyTotal = progress.pageObjects;
}

// A remaining object the reopened page listed already is not listed twice.
bool cLocationForm::IsListedIspyItem(const std::string& name) const {
  return std::any_of(mIspyGroups.begin(), mIspyGroups.end(), [&](const IspyGroup& group) {
    return std::any_of(group.objects.begin(), group.objects.end(),
                       [&](const cGameObject* object) { return object->GetName() == name; });
  });
}
// ---- Hidden-object mode and hints ----

namespace {

const char* const kLightKind = "light";
const char* const kBackgroundProperty = "background";

D3DXVECTOR3 TranslationOf(const cGameObject& object) { return TranslationOf(object.GetWorldMatrix()); }

}  // namespace

// The top-level location is the form with no parent location.
cLocationForm* cLocationForm::TopLevel() {
  cLocationForm* top = this;
  while (top->mParentLocation != nullptr) top = top->mParentLocation;
  return top;
}

// Only visible children are listed. An object already in its group is not added twice, but the
// item list gets the item again.
void cLocationForm::AddIspyItem(const std::string& name) {
  cGameObject* object = FindChild(name);
  if (object == nullptr || !object->IsVisible()) return;
  const std::u16string text = GetObjectText(name);
  auto group = std::find_if(mIspyGroups.begin(), mIspyGroups.end(),
                            [&](const IspyGroup& entry) { return entry.text == text; });
  if (group == mIspyGroups.end()) {
    mIspyGroups.push_back(IspyGroup{text, {object}});
  } else if (std::find(group->objects.begin(), group->objects.end(), object) == group->objects.end()) {
    group->objects.push_back(object);
  }
  if (cGamePanel* panel = GetGamePanel()) panel->GetItemList().AddItem(name, ToUtf8(text));
}

// Runs on the top-level location. Texts already listed, empty groups and groups whose first object
// is hidden leave the pool, and each pick is removed, so a text is not picked twice. A group of
// three coins enables three objects and makes the line "Coinx3".
void cLocationForm::AddRandomIspyItems(uint32_t count) {
  cLocationForm* top = TopLevel();
  if (top != this) {
    top->AddRandomIspyItems(count);
    return;
  }
  std::vector<IspyGroup> pool = mIspyCandidates;
  std::erase_if(pool, [&](const IspyGroup& candidate) {
    const bool listed = std::any_of(mIspyGroups.begin(), mIspyGroups.end(),
                                    [&](const IspyGroup& group) { return group.text == candidate.text; });
    return listed || candidate.objects.empty() || !candidate.objects.front()->IsVisible();
  });
  cGamePanel* panel = GetGamePanel();
  for (uint32_t picked = 0; picked < count && !pool.empty(); ++picked) {
    const size_t index = RandomIndex(pool.size());
    const IspyGroup& group = pool[index];
    mIspyGroups.push_back(group);
    for (cGameObject* object : group.objects) {
      object->SetEnabled(true);
      if (panel != nullptr) panel->GetItemList().AddItem(object->GetName(), ToUtf8(group.text));
    }
    pool.erase(pool.begin() + std::ptrdiff_t(index));
  }
}

// Runs on the top-level location. The last click is cleared even when the page state does not
// change. An empty page name keeps the current total.
void cLocationForm::SetIspyOpen(const std::string& page, bool open) {
  cLocationForm* top = TopLevel();
  if (top != this) {
    top->SetIspyOpen(page, open);
    return;
  }
  mLastClickedName.clear();
  if (open == ispyPageOpen) return;
  mIspyHelpTimer = kIspyHelpFirst;
  mIspyFound = 0;
  ispyPageOpen = open;
  if (!open) {
    CloseIspyPage();
    return;
  }
  if (currentProgress != nullptr) currentProgress->ispyPage = page;
  cGamePanel* panel = GetGamePanel();
  if (panel != nullptr) panel->SelectIspyPage(page);
  if (!page.empty()) mIspyTotal = 0;
  ListPageItems();
  if (panel != nullptr) {
    panel->ObjectAnimation().PlayMotion(kIspyOpenMotion);
    panel->ShowTooltip(u"");
  }
}

// Each picture of the page whose object here is visible: the picture hides and the object
// becomes an item to find. Line objects and decoration are no pictures.
void cLocationForm::ListPageItems() {
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr) return;
  const std::vector<cGameObject*>* children = nullptr;
  panel->GetIspyPageObjects(children);
  if (children == nullptr) return;
  // Works on a copy of the page's children.
  const std::vector<cGameObject*> pictures = *children;
  for (cGameObject* picture : pictures) {
    const std::string& name = picture->GetName();
    if (name.find(cGamePanel::kLinePrefix) != std::string::npos) continue;
    if (picture->GetString(kBackgroundProperty) == "true") continue;
    cGameObject* object = FindChild(name);
    if (object == nullptr || !object->IsVisible()) continue;
    picture->SetVisible(false);
    ++mIspyTotal;
    AddIspyItem(name);
  }
}

// A hidden panel takes the first pose of the opening at once, so it shows the page closed when
// it next opens.
void cLocationForm::CloseIspyPage() {
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr) return;
  if (panel->IsVisible()) {
    panel->ObjectAnimation().PlayMotion(kIspyCloseMotion);
    return;
  }
  panel->ObjectAnimation().PlayMotion(kIspyOpenMotion);
  panel->cGameObject::Update(0);
  panel->ObjectAnimation().StopAll();
}

// Runs at most once per collection and needs listed groups. The first help arrow shows once per
// progress and only if its target exists.
void cLocationForm::StartIspyCollect() {
  cLocationForm* top = TopLevel();
  if (ispyCollecting || top->mIspyGroups.empty()) return;
  top->mIspyFound = 0;
  ispyCollecting = true;
  if (currentProgress == nullptr || currentProgress->ispyHelpShown || !top->mIspyHelpEnabled) return;
  cGameObject* target = top->FindChild(kFirstIspyArrowTarget);
  if (target != nullptr && ShowHelpArrow(target)) currentProgress->ispyHelpShown = true;
}

// Clicks are ignored while the page is still opening and after every line is found.
void cLocationForm::TakeIspyClick() {
  ClearPanelTooltip();
  if (!mClickedThisFrame) return;
  const cGamePanel* panel = GetGamePanel();
  if (panel != nullptr && panel->ObjectAnimation().IsMotionPlaying(kIspyOpenMotion)) return;
  if (mIspyTotal != 0 && mIspyFound == mIspyTotal) return;
  if (cGameObject* winner = FindIspyWinner()) FindIspyObject(winner);
}

// The nearest enabled object to find under the pointer, the earlier one on equal z; a light is
// never found.
cGameObject* cLocationForm::FindIspyWinner() {
  std::vector<cGameObject*> listed;
  for (const IspyGroup& group : mIspyGroups) listed.insert(listed.end(), group.objects.begin(), group.objects.end());
  return NearestUnderPointer(listed,
                             [](const cGameObject& object) { return std::string(object.TypeName()) != kLightKind; });
}

// A group leaves when its last object is found, and only then does mIspyFound grow. With two
// coins, the first find only removes an object and the second removes the group. The loop breaks
// right after the erase.
void cLocationForm::FindIspyObject(cGameObject* object) {
  mIspyHelpTimer = kIspyHelpAfterFind;
  GetSoundSet()->Play(mFoundSound, false, 0);
  object->SetEnabled(false);
  if (cGamePanel* panel = GetGamePanel()) {
    D3DXMATRIX found = object->GetWorldMatrix();
    found._43 += kFoundDepthShift;
    panel->OnIspyFound(found, object->GetName(), object);
  }
  for (auto group = mIspyGroups.begin(); group != mIspyGroups.end(); ++group) {
    auto member = std::find(group->objects.begin(), group->objects.end(), object);
    if (member == group->objects.end()) continue;
    group->objects.erase(member);
    if (group->objects.empty()) {
      mIspyGroups.erase(group);
      ++mIspyFound;
    }
    break;
  }
  StartFade(object, false);
}

// While an arrow shows the timer waits: the next one comes a full period after it was dismissed.
void cLocationForm::StepIspyHelp(float dt) {
  if (!ispyCollecting || !mIspyHelpEnabled || IsHelpArrowShown()) return;
  mIspyHelpTimer -= dt;
  if (mIspyHelpTimer >= 0) return;
  cGamePanel* panel = GetGamePanel();
  ShowHelpArrow(panel != nullptr ? panel->FindChild(kIspyArrowTarget) : nullptr);
  mIspyHelpTimer = kIspyHelpRepeat;
}

// Done needs at least one found line, then either every line found or no groups left, and an idle
// panel so the last line finishes fading.
bool cLocationForm::IsIspyCollectDone() const {
  if (!ispyCollecting || mIspyFound == 0) return false;
  if (mIspyFound != mIspyTotal && !mIspyGroups.empty()) return false;
  const cGamePanel* panel = GetGamePanel();
  return panel == nullptr || panel->IsIspyIdle();
}

// While the page is open, the hint points at the first object of the first group, and it returns
// true even when there is nothing to point at. Otherwise an open child gets the hint first.
bool cLocationForm::UseHint() {
  cGamePanel* panel = GetGamePanel();
  if (ispyPageOpen) {
    if (mIspyGroups.empty() || mIspyGroups.front().objects.empty()) return true;
    if (currentProgress != nullptr) currentProgress->hintCharge = 0;
    const D3DXVECTOR3 at = TranslationOf(*mIspyGroups.front().objects.front());
    if (panel != nullptr) panel->UseHint("", at.x, at.y);
    return true;
  }
  if (mOpenChild != nullptr && mOpenChild->UseHint()) return true;
  return UseHintOnTargets();
}

// The first target of the current state; without one a close-up points at its way out, or
// closes itself when it has none.
bool cLocationForm::UseHintOnTargets() {
  std::vector<HintTarget> targets;
  CollectHintTargets("", targets, 0);
  if (!targets.empty()) {
    if (currentProgress != nullptr) currentProgress->hintCharge = 0;
    const HintTarget& first = targets.front();
    if (cGamePanel* panel = GetGamePanel()) panel->UseHint(first.item, first.position.x, first.position.y);
    return true;
  }
  // A top-level location with no target still reports success; only a close-up that closes itself
  // returns false.
  if (IsTopLevel()) return true;
  cGameObject* way = FindChildByPath(kCloseButtonPath);
  if (way == nullptr) {
    Close();
    return false;
  }
  ShowHelpArrow(way);
  return true;
}
