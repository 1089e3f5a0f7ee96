#include "sources/cLocationForm.h"

#include <algorithm>

#include "source/core/MathUtils.h"
#include "source/core/PropertyText.h"
#include "source/core/cLog.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "sources/GameDocuments.h"
#include "sources/LocationRecord.h"
#include "sources/cGameProgress.h"
#include "sources/scenario/cStateDeclaration.h"

namespace {

// The log names this source so.
const char* const kSourceFile = "sources\\cLocationForm";
constexpr int kStateNotFoundLine = 296;
const char* const kFoundSoundName = "i_spy";
constexpr char kPathSeparator = '.';
const char* const kParentComponent = "parent";

bool IsTrue(const cGameObject& object, const std::string& property) { return object.GetString(property) == "true"; }

}  // namespace

std::atomic<cLocationForm*> topLocation{nullptr};
std::atomic<cLocationForm*> locationToOpen{nullptr};
std::atomic<bool> locationChangePending{false};
std::string pendingLocationName;

cLocationForm::cLocationForm(cLocationForm* parent, const std::string& name)
    : cGameWindow(name, parent), mParentLocation(parent) {
  AssignSoundByName(mFoundSound, kFoundSoundName);
  mHasScene = LoadSceneObjects();
  if (mHasScene) {
    TakeBackground();
    ClassifyObjects();
    LoadScenario();
  }
  SetCallback(kCloseButtonPath, "on_click", MakeDelegate(this, &cLocationForm::OnCloseClick));
  if (IsTopLevel()) FinishTopLevelBuild();
}

cLocationForm::~cLocationForm() {
  if (cSoundSet::IsAlive()) GetSoundSet()->StopAll();
  cLocationForm* self = this;
  topLocation.compare_exchange_strong(self, nullptr);
  self = this;
  locationToOpen.compare_exchange_strong(self, nullptr);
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
  topLocation = this;
  locationToOpen = this;
  locationChangePending = false;
  if (mHasScene) RunStartup();
  if (currentProgress != nullptr) currentProgress->currentLocation = GetName();
  pendingLocationName.clear();
  mClosed = false;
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
