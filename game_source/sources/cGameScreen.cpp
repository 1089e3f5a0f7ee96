#include "sources/cGameScreen.h"

#include <vector>

#include "minigames/cMiniGameForm.h"
#include "source/core/cLog.h"
#include "source/impl/cGameScene.h"
#include "source/windows/SharedDialogs.h"
#include "sources/KDXFeatures.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGamePanel.h"
#include "sources/cHelpManager.h"
#include "sources/cLocationForm.h"

namespace {

const char* const kSourceFile = "sources\\cGameScreen";

// The window and the object it is as its "on_delete" reports it, which comes after the window's
// own part is gone.
std::atomic<cGameWindow*> gPageTurnWindow{nullptr};
std::atomic<cGameObject*> gPageTurnObject{nullptr};

void ForgetPageTurnWindow(cGameObject* window) {
  if (gPageTurnObject.load() != window) return;
  gPageTurnObject.store(nullptr);
  gPageTurnWindow.store(nullptr);
}

}  // namespace

cGameWindow* GetPageTurnWindow() { return gPageTurnWindow.load(); }

cGameWindow* MakePageTurn(const char* name) {
  auto* window = new cGameWindow(name, nullptr);
  if (!window->LoadScene(cGameScreen::kPageTurnScene)) {
    LogAt(cLog::kError, kSourceFile, __LINE__, "The scene %s is missing: the window %s stays empty",
          cGameScreen::kPageTurnScene, name);
  }
  return window;
}

cGameScreen::cGameScreen() : cGameLoadingScreenBase(GetGameScene()->GetDefaultCamera()) {
  SetEventHandler("on_complete", MakeDelegate(this, &cGameScreen::OnComplete));
  std::vector<LogoRecord> logos;
  GetKDXFeatures()->BuildLogoList(logos);
  SetupLogos(true, logos);
}

// The thread goes first: its steps use the members. A page-turn window that never reached the
// scene (the program closed while loading) goes with the screen, and with it what was built
// below it.
cGameScreen::~cGameScreen() {
  StopLoading();
  if (!mPageTurnPosted) delete mPageTurn;
}

bool cGameScreen::LoadStep() {
  const int step = mStep.load();
  if (step < kStepCount) {
    RunStep(step);
    SetProgress(kStepProgress[step]);
  } else {
    SetLoaded(true);
  }
  mStep.store(step + 1);
  return false;
}

void cGameScreen::RunStep(int step) {
  switch (step) {
    case 0:
      CreateSharedDialogs();
      SetSharedDialogsOpenSound(kDialogOpenSound);
      break;
    case 1:
      MakePageTurnWindow();
      new cGamePanel(mPageTurn);
      break;
    case 2:
      new cDialogManager(mPageTurn);
      break;
    case 4:
      MakeHelpManager();
      CreateMiniGameEffect();
      break;
    case 5:
      if (gameApp != nullptr) gameApp->CreateMapEffect();
      break;
    default:
      break;
  }
}

void cGameScreen::MakePageTurnWindow() {
  mPageTurn = MakePageTurn(kPageTurnName);
  mPageTurn->SetEventHandler("on_delete", MakeDelegate(&ForgetPageTurnWindow));
  gPageTurnObject.store(mPageTurn);
  gPageTurnWindow.store(mPageTurn);
}

// Beside the locations, the panel and the dialogue manager; under the camera without a page-turn
// window (its missing scene has been logged).
void cGameScreen::MakeHelpManager() {
  cGameObject* target =
      mPageTurn != nullptr ? mPageTurn->FindChildByPath(cLocationForm::kPageTurnTargetPath) : nullptr;
  auto* help = new cHelpManager(target);
  if (target == nullptr) GetGameScene()->AddObject(help, GetGameScene()->GetDefaultCamera());
}

void cGameScreen::OnComplete(cGameObject*) {
  if (mPageTurn != nullptr && !mPageTurnPosted) {
    GetGameScene()->AddObject(mPageTurn, GetGameScene()->GetDefaultCamera());
    mPageTurnPosted = true;
  }
  if (gameApp != nullptr) gameApp->ShowMainMenu();
}
