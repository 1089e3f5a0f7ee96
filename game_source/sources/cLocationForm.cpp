#include "sources/cLocationForm.h"

#include <algorithm>

#include "source/core/MathUtils.h"
#include "source/core/PropertyText.h"
#include "source/core/cLog.h"
#include "source/core/Random.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/impl/cCursorManager.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/SharedDialogs.h"
#include "sources/GameDocuments.h"
#include "sources/LocationRecord.h"
#include "sources/cComicsForm.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cMovieForm.h"
#include "sources/cPanelSeam.h"
#include "sources/scenario/cStateDeclaration.h"

namespace {

// The log names this source so.
const char* const kSourceFile = "sources\\cLocationForm";
constexpr int kStateNotFoundLine = 296;
const char* const kFoundSoundName = "i_spy";
constexpr char kPathSeparator = '.';
const char* const kParentComponent = "parent";

bool IsTrue(const cGameObject& object, const std::string& property) { return object.GetString(property) == "true"; }

// Life cycle, child locations, pop-ups.
const char* const kWorkingAnimation = "main";
const char* const kDisappearAnimation = "disappear";
const char* const kDefaultCursor = "cursor";
// The first random ambient sound comes after this share of the period.
constexpr float kRandomSoundLow = 0.8f;
constexpr float kRandomSoundHigh = 1.2f;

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

template <class Form>
Form* FindOrMake(std::map<std::string, Form*>& forms, const std::string& name, cGameObject* parent) {
  Form*& form = forms[name];
  if (form == nullptr) form = new Form(name, parent);
  return form;
}

template <class Form>
Form* ShowMade(const std::map<std::string, Form*>& forms, const std::string& name) {
  ClearPanelTooltip();
  auto found = forms.find(name);
  if (found == forms.end()) return nullptr;
  found->second->Open();
  return found->second;
}

}  // namespace

std::atomic<cLocationForm*> topLocation{nullptr};
std::atomic<cLocationForm*> locationToOpen{nullptr};
std::atomic<bool> locationChangePending{false};
std::string pendingLocationName;
std::atomic<cLocationForm*> replacedLocation{nullptr};

cLocationForm::cLocationForm(cLocationForm* parent, const std::string& name)
    : cLocationForm(parent, name, kFinishOnAttach) {
  if (IsTopLevel()) FinishTopLevelBuild();
}

cLocationForm::cLocationForm(cLocationForm* parent, const std::string& name, cFinishOnAttach)
    : cGameWindow(name, parent), mParentLocation(parent), mFinished(parent != nullptr && parent->mFinished) {
  AssignSoundByName(mFoundSound, kFoundSoundName);
  mHasScene = LoadSceneObjects();
  if (mHasScene) {
    TakeBackground();
    ClassifyObjects();
    LoadScenario();
  }
  SetCallback(kCloseButtonPath, "on_click", MakeDelegate(this, &cLocationForm::OnCloseClick));
}

cLocationForm::~cLocationForm() {
  if (mFinished && cSoundSet::IsAlive()) GetSoundSet()->StopAll();
  cLocationForm* self = this;
  topLocation.compare_exchange_strong(self, nullptr);
  self = this;
  locationToOpen.compare_exchange_strong(self, nullptr);
  self = this;
  replacedLocation.compare_exchange_strong(self, nullptr);
  if (IsTopLevel() && mFinished) ReleaseCursorObjects();
  mComics.clear();
  mMovies.clear();
  mFades.clear();
  mStates.clear();
}

bool cLocationForm::LoadSceneObjects() {
  if (LoadScene(GetName())) return true;
  LogAt(cLog::kError, kSourceFile, __LINE__, "Location '%s' has no scene: it stays empty", GetName().c_str());
  return false;
}

void cLocationForm::TakeBackground() {
  mBackground = FindChildByProperty("background", "true");
  if (mBackground != nullptr) mJustClose = ParseBool(mBackground->GetString("just_close"));
}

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
  mStates[name] = std::make_unique<cStateDeclaration>(element, this);
}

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
  if (mHasScene) RunStartup();
  if (currentProgress != nullptr) currentProgress->currentLocation = GetName();
  pendingLocationName.clear();
  mClosed = false;
}

void cLocationForm::MarkFinished() {
  mFinished = true;
  for (cLocationForm* child : mChildLocations) child->MarkFinished();
}

bool cLocationForm::IsRecordCurrent() const {
  return mFinished && currentProgress != nullptr && currentProgress->GetName() == mRecordOwner;
}

void cLocationForm::OnCloseClick(cGameObject*) {
  if (mOpenChild == nullptr) Close();
}

cScenarioCommand* cLocationForm::GetState(const std::string& name) {
  if (name.empty()) return mCurrentState;
  auto found = mStates.find(name);
  if (found != mStates.end()) return found->second.get();
  LogAt(cLog::kError, kSourceFile, kStateNotFoundLine, "Location '%s' error. State '%s' not found.\n",
        GetName().c_str(), name.c_str());
  return nullptr;
}

void cLocationForm::SetState(const std::string& name) {
  auto found = mStates.find(name);
  if (found == mStates.end()) {
    mCurrentState = nullptr;
    mStateName.clear();
    return;
  }
  mCurrentState = found->second.get();
  mStateName = name;
}

void cLocationForm::StartFade(cGameObject* object, bool show) {
  mFades.push_back(cLocationFade{object, show, cLocationFade::kLength, mNextFadeSerial++});
  object->SetVisible(true);
  object->SetColor(1, 1, 1, show ? 0.0f : 1.0f);
  mBusy.AddFade(mFades.back());
}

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

void cLocationForm::CompleteFades() {
  for (const cLocationFade& fade : mFades) {
    fade.object->SetVisible(fade.show);
    fade.object->SetColor(1, 1, 1, fade.show ? 1.0f : 0.0f);
  }
  mFades.clear();
}

bool cLocationForm::IsBusy() const { return mBusy.IsBusy(); }

void cLocationForm::ClearBusy() { mBusy.Clear(); }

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

cLocationForm* cLocationForm::GetChildLocation(const std::string& name) {
  for (cLocationForm* child : mChildLocations) {
    if (child->GetName() == name) return child;
  }
  mChildLocations.push_back(new cLocationForm(this, name));
  return mChildLocations.back();
}

void cLocationForm::RunStartup() {
  ClearBusy();
  if (IsTopLevel()) ResetProgressForStartup();
  if (currentProgress != nullptr) currentProgress->panelVisible = false;
  if (mOpenChild != nullptr) {
    mOpenChild->SetVisible(false);
    mOpenChild = nullptr;
  }
  ResetObjectsForStartup();
  auto startup = mStates.find(kStartupState);
  if (startup != mStates.end()) mCurrentState = RunScenario(startup->second.get());
  mCurrentCommand = mCurrentState;
  for (const auto& [name, state] : mStates) ResetStarted(state.get());
  for (cLocationForm* child : mChildLocations) child->RunStartup();
}

void cLocationForm::ResetProgressForStartup() {
  if (cPanelSeam* panel = GetPanelSeam()) panel->ClearInventory();
  mIspyGroups.clear();
  if (currentProgress == nullptr) return;
  currentProgress->loopedSounds.clear();
  currentProgress->cursorObjects.clear();
  currentProgress->aims.clear();
  currentProgress->aimTexts.clear();
  currentProgress->hintCharge = 1.0f;
  currentProgress->musicTrack.clear();
  currentProgress->inventory.clear();
}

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

std::u16string cLocationForm::GetObjectText(const std::string& objectName) const {
  return GetTextManager()->Find("default", GetName(), objectName);
}

void cLocationForm::PreloadItemModel(const std::string& item) {
  mItemModels.push_back(std::make_unique<cMeshInstance>(item));
}

void cLocationForm::AddRandomSound(const std::string& soundName, float weight) {
  RandomSound entry;
  AssignSoundByName(entry.sound, soundName);
  entry.weight = weight;
  mRandomSoundWeightSum += weight;
  mRandomSounds.push_back(entry);
}

void cLocationForm::WriteScenario(LocationRecord& record) const {
  record.scenario.SetSize(0);
  record.stateName = mCurrentState != nullptr ? mStateName : std::string();
  if (mCurrentState != nullptr) mCurrentState->Save(record.scenario);
}

bool cLocationForm::ReadScenario(LocationRecord& record) {
  SetState(record.stateName);
  if (mCurrentState == nullptr) return false;
  record.scenario.Seek(0, cStream::kBegin);
  return mCurrentState->Restore(record.scenario);
}

void cLocationForm::Update(float dt) {
  cGameWindow::Update(dt);
  StepFades(dt);
}

// ---- Life cycle, child locations, pop-ups and the click state ----

void cLocationForm::Open() {
  mHoverDelay = kHoverDelay;
  mLensShown = false;
  mOpenMiniGame = nullptr;
  mRandomSoundsOn = true;
  mClickedName.clear();
  mJustOpened = true;
  cGameWindow::Open();
  mRandomSoundTimer = RandomRange(kRandomSoundLow * mRandomSoundPeriod, kRandomSoundHigh * mRandomSoundPeriod);
  mClickedThisFrame = false;
  mUpdatedSinceOpen = false;
  if (IsTopLevel()) OpenTopLevelServices();
  StartRecordedSounds();
  if (mCurrentCommand != nullptr) mCurrentCommand = RunScenario(mCurrentCommand);
}

void cLocationForm::OpenTopLevelServices() {
  if (cPanelSeam* panel = GetPanelSeam()) panel->SetHintAllowed(true);
  GetSoundSet()->StopAll();
  if (cGameWindow* pageTurn = FindPageTurnWindow()) {
    PlaceAt(*pageTurn, 0, 0, 0);
    pageTurn->Open();
  }
  if (cDialogManager* dialogs = GetDialogManager()) {
    dialogs->MoveInSiblings(false);
    const D3DXMATRIX& world = dialogs->GetWorldMatrix();
    PlaceAt(*dialogs, world._41, world._42, kDialogDepth);
    dialogs->Open();
  }
}

// A looped sound that already plays is not started twice: a child location opens over its
// parent's sounds.
void cLocationForm::StartRecordedSounds() {
  if (currentProgress == nullptr) return;
  AssignSoundByName(mMusic, currentProgress->musicTrack);
  PlayMusic(mMusic);
  for (const std::string& name : currentProgress->loopedSounds) {
    cSoundResourceRef sound;
    AssignSoundByName(sound, name);
    if (!GetSoundSet()->IsPlaying(sound)) GetSoundSet()->Play(sound, true, 0);
  }
}

void cLocationForm::Close() {
  mJustOpened = false;
  if (IsTopLevel()) {
    CloseTopLevel();
  } else {
    cGameWindow::Close();
  }
  CompleteFades();
}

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

void cLocationForm::CloseServices(bool hideAtOnce) {
  if (cPanelSeam* panel = GetPanelSeam()) panel->ClosePanel(hideAtOnce);
  if (cDialogManager* dialogs = GetDialogManager()) {
    dialogs->Close();
    if (hideAtOnce) dialogs->EnterState(kHidden);
  }
}

void cLocationForm::EnterState(int32_t state) {
  if (state == GetState()) return;
  cGameWindow::EnterState(state);
  switch (state) {
    case kAppear:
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

bool cLocationForm::AppearStep(float dt) {
  if (!IsTopLevel()) {
    mWindowFade -= dt;
    SetColor(1, 1, 1, 1.0f - Clamp(mWindowFade / kChildFadeTime, 0.0f, 1.0f));
    if (mWindowFade >= 0) return false;
  }
  return cGameWindow::AppearStep(dt);
}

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

void cLocationForm::OnClosed() {
  if (IsTopLevel()) mClosed = true;
}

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

void cLocationForm::OpenMap() {
  GetSoundSet()->StopAll();
  if (cLocationForm* top = topLocation.load()) top->Close();
  CloseSharedDialogs();
}

void cLocationForm::BackToMainMenu(bool keepScreen) {
  GetSoundSet()->StopAll();
  if (cLocationForm* top = topLocation.load()) {
    locationChangePending = !keepScreen;
    top->Close();
  }
  if (gameApp != nullptr) gameApp->ShowMainMenu();
  GetCursorManager()->SetCursor(kDefaultCursor);
}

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
