/*
 * Boots the game over the headless harness and waits for the screens tests start from. The
 * constructor runs the start-up steps in order unless the test asked for manual steps. The waits
 * run the harness's frames until a condition holds.
 */
#include "support/cBootedGame.h"

#include "source/core/cThread.h"
#include "source/impl/cGameScene.h"
#include "source/windows/cGameLoadingScreenBase.h"
#include "source/windows/cGameWindow.h"
#include "sources/cMapForm.h"
#include "support/cScriptedLoadingScreen.h"

namespace {

const char* const kMainMenuName = "Main Menu";

}  // namespace

cBootedGame::cBootedGame(Steps steps, cHeadlessGame::eWindow window)
    : game(window), profiles(new cProfileManager(profileServices)) {
  // With kManualSteps the profiles, the object kinds and the start are all left to the test.
  if (steps == kManualSteps) return;
  startup.StartProfiles();
  startup.RegisterObjectKinds();
  startup.Start();
}

cBootedGame::~cBootedGame() {
  // Threads stop before Finish, so no loader thread still runs while start-up is undone.
  cThread::StopAllThreads();
  startup.Finish();
}

cGameWindow* cBootedGame::MainMenu() const { return dynamic_cast<cGameWindow*>(game.Find(kMainMenuName)); }

bool cBootedGame::RunUntilMainMenu(float timeout) {
  auto* screen = dynamic_cast<cGameLoadingScreenBase*>(game.Find(cGameLoadingScreenBase::kObjectName));
  // The loading screen's worker runs in real time, so its end is waited for outside the frames;
  // only then is the menu polled frame by frame.
  if (screen != nullptr) WaitForWorker([&] { return screen->IsLoaded(); });
  return game.RunUntil([&] {
    cGameWindow* menu = MainMenu();
    return menu != nullptr && menu->GetState() == cGameWindow::kWorking && menu->IsEnabled();
  }, timeout);
}

bool cBootedGame::RunUntilMapLocationReady(cMapForm* map) {
  if (!game.RunUntil([&] { return map->IsCompleteShown() && map->GetState() == cGameWindow::kWorking; },
                     kLoaderTimeout)) {
    return false;
  }
  cGameObject* close = map->FindChild("close");
  // The second wait ends once "close" is fully opaque (alpha 1), within 2 virtual seconds.
  return game.RunUntil([&] { return close->GetEffectiveColor().a >= 1; }, 2);
}
