#include "sources/cGameApp.h"

#include <algorithm>
#include <string>

#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/core/cConfig.h"
#include "source/core/cFileStream.h"
#include "source/core/cLog.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"
#include "source/input/cInputManager.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cGameMainMenu.h"
#include "source/windows/cGameWindow.h"
#include "source/windows/cProfileManager.h"
#include "sources/cGameConfig.h"
#include "sources/cGameProgress.h"
#include "sources/cGameScreen.h"
#include "sources/cLocationForm.h"
#include "sources/cLocationLoader.h"
#include "sources/cMapBuilderThread.h"
#include "sources/cMapForm.h"
#include "sources/cMenuBuilderThread.h"
#include "sources/win32/FileFunctions.h"
#include "sources/win32/cWin32Application.h"

cGameApp* gameApp = nullptr;
std::atomic<bool> locationLoading{false};
std::atomic<bool> mapExpectsLocation{false};
std::atomic<cGameWindow*> travelMap{nullptr};

namespace {

const char* const kSourceFile = "sources\\cGameApp";
const char* const kStartupFile = "startup.txt";
const char* const kDefaultFirstLocation = "location1";
const char* const kMenuOverlay = "page_rotate";
const char* const kMapName = "map";
const char* const kTarget = "rt/target";
// cWin32File's open codes: an existing file, read access, others may read.
constexpr int kOpenExisting = 3, kReadAccess = 2, kShareRead = 2;
// A location name is short: a larger file is read only this far rather than held whole.
constexpr uint32_t kStartupFileLimit = 4096;

bool IsCheatOn() { return cProfileManager::IsAlive() && GetProfileManager()->IsCheatOn(); }

// The file's bytes up to the first zero byte; empty when there is no such file.
std::string ReadStartupName() {
  if (!FileExistsUtf8(kStartupFile)) return {};
  cFileStream file(kStartupFile, kOpenExisting, kReadAccess, kShareRead);
  std::string bytes(std::min(file.Size(), kStartupFileLimit), '\0');
  bytes.resize(file.Read(bytes.data(), uint32_t(bytes.size())));
  return bytes.substr(0, bytes.find('\0'));
}

// The name without the blanks and line ends around it (an editor ends the file's line) when a
// scene of that name exists; else empty, and a non-empty name is logged with where it came from.
std::string KnownLocation(std::string name, const char* from) {
  TrimBlanks(name);
  if (name.empty() || cSceneResource::LookupResource(name) != nullptr) return name;
  LogAt(cLog::kError, kSourceFile, __LINE__,
        "%s names the location '%s', which does not exist; it is not used", from, name.c_str());
  return {};
}

// Every top-level location under the object saves itself, also after one that could not; false
// when any could not.
bool SaveTopLevelLocations(cGameObject& object) {
  bool saved = true;
  for (cGameObject* child : object.GetChildren()) {
    auto* location = dynamic_cast<cLocationForm*>(child);
    if (location != nullptr && location->IsTopLevel()) {
      saved = location->SaveState() && saved;
    } else {
      saved = SaveTopLevelLocations(*child) && saved;
    }
  }
  return saved;
}

// What the end of a run keeps, however it ends, before the window and the device go: the open
// locations' progress and the configuration, each saved whatever came of the other.
cWin32Application::cKeptAtEnd KeepProgressAtEnd() {
  const bool locationsSaved = !cGameScene::IsAlive() || SaveTopLevelLocations(*GetGameScene()->GetRoot());
  const bool configurationSaved = GetConfig()->Save();
  return {cWin32Application::KeptIf(locationsSaved), cWin32Application::KeptIf(configurationSaved)};
}

}  // namespace

cGameApp::cGameApp()
    : mMenuHolder(&MakeMainMenu, "", nullptr, &cMenuBuilderThread::Make),
      mMapHolder(&cMapForm::Create, "", nullptr, &cMapBuilderThread::Make) {
  LoadGameConfig();
  mMenuMusic.Assign(kMenuMusic);
  PlayMusic(mMenuMusic);
  const std::u16string& title = GetTextManager()->Get(kTitleText);
  if (!title.empty()) GetApplication()->SetTitleW(title);
  GetApplication()->SetProgressKeeper(KeepProgressAtEnd);
  mStatsVisible = false;
  gameApp = this;
}

cGameApp::~cGameApp() {
  if (gameApp == this) gameApp = nullptr;
  if (cWin32Application::IsAlive()) GetApplication()->SetProgressKeeper({});
  cLocationLoader::DeleteAll();
}

bool cGameApp::IsReady() { return GetGraphics()->IsDeviceReady(); }

bool cGameApp::Update(float dt) {
  mStats.Update(dt);
  GetInputManager()->Update(dt);
  ReadDebugKeys(dt);
  cGameScene* scene = GetGameScene();
  scene->ProcessInput();
  scene->Update(dt);
  GetCursorManager()->Update(dt);
  GetSoundManager()->Update(dt);
  GetSoundSet()->Update();
  return true;
}

void cGameApp::ReadDebugKeys(float& dt) {
  if (!IsCheatOn()) return;
  if (IsKeyPressed(cInputManager::kKeyboardBlock * 256 + DIK_F1)) mStatsVisible = !mStatsVisible;
  if (IsKeyDown(cInputManager::kKeyboardBlock * 256 + DIK_LSHIFT)) dt *= kSlowMotion;
}

void cGameApp::Render() {
  cDirectXGraphics* graphics = GetGraphics();
  graphics->BeginFrame();
  GetGameScene()->Render();
  GetCursorManager()->Draw();
  if (mStatsVisible) mStats.Draw();
  graphics->EndFrame();
}

void cGameApp::CreateMapEffect() {
  mMapEffect = MakePageTurn(kMapEffectName);
  mMapEffect->SetSortRecursive(kMapEffectSort);
  mMenuHolder.SetName(kMenuOverlay);
  mMenuHolder.SetParent(nullptr);
  mMapHolder.SetName(kMapName);
  mMapHolder.SetParent(mMapEffect->FindChildByPath(kTarget));
  mMenuHolder.Build();
  mMapHolder.Build();
  cGameScene* scene = GetGameScene();
  scene->AddObject(mMapEffect, scene->GetDefaultCamera());
}

void cGameApp::ShowMainMenu() { mMenuHolder.Show(); }

void cGameApp::StartFirstLocation() {
  if (currentProgress == nullptr) {
    if (auto* menu = dynamic_cast<cGameMainMenu*>(mMenuHolder.GetForm())) menu->AskPlayerName(nullptr);
    return;
  }
  const std::string name = ChooseFirstLocation(*currentProgress);
  LogAt(cLog::kInfo, kSourceFile, 0, "Starting the game at %s", name.c_str());
  cLocationLoader::Start(name, true);
}

void cGameApp::PreloadMap() {
  if (mMapHolder.GetForm() == nullptr && !mMapHolder.IsBuilding()) mMapHolder.Show();
}

void cGameApp::OnCreditsFinished(cGameObject*) { mMenuHolder.Show(); }

std::string ChooseFirstLocation(cGameProgress& progress) {
  if (progress.finished) progress.ResetForNewGame();
  std::string name = KnownLocation(progress.currentLocation, "The player's record");
  if (name.empty()) name = KnownLocation(ReadStartupName(), kStartupFile);
  return name.empty() ? kDefaultFirstLocation : name;
}
