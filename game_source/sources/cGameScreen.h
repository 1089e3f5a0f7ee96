#pragma once
// The game's loading screen: the start-up logos, then the loading animation, while its loading
// thread builds, one step per call, what must exist before the main menu can appear:
//
//   step  work                                                          progress after
//   0     the shared dialogs, their open sound "menu_appear"            0.1
//   1     the page-turn window "effect" from "page_rotate", the panel   0.3
//   2     the dialogue manager, under the page-turn window              0.4
//   3     nothing                                                       0.5
//   4     the help manager, the minigames' special effect               0.6
//   5     the map's page-turn window and the main menu (gameApp)        1.0
//   6     loading is done
//
// The objects of steps 1 to 5 are built off-scene on the loading thread; they join the scene
// through its post queue: the page-turn window when the screen completes, which also shows the
// main menu.

#include <atomic>

#include "source/windows/cGameLoadingScreenBase.h"

class cGameScreen : public cGameLoadingScreenBase {
 public:
  static constexpr const char* kPageTurnName = "effect";
  static constexpr const char* kPageTurnScene = "page_rotate";
  static constexpr const char* kDialogOpenSound = "menu_appear";
  static constexpr int kStepCount = 6;
  static constexpr float kStepProgress[kStepCount] = {0.1f, 0.3f, 0.4f, 0.5f, 0.6f, 1.0f};

  // Under the scene's default camera, with the partner edition's logo chain; the creator resumes
  // the thread.
  cGameScreen();
  ~cGameScreen() override;

  // Runs the next load step; the one after the last sets loaded.
  bool LoadStep() override;
  void OnLoadingDone() override {}
  // "on_complete": the page-turn window joins the scene and the main menu shows.
  void OnComplete(cGameObject* sender);

  // The steps run so far.
  int GetStep() const { return mStep.load(); }

 private:
  void RunStep(int step);
  void MakePageTurnWindow();
  void MakeHelpManager();

  // Built in step 1; owned by the screen until OnComplete posts it.
  cGameWindow* mPageTurn = nullptr;
  bool mPageTurnPosted = false;
  std::atomic<int> mStep{0};
};

// The page-turn window under whose "rt/target" the locations, the panel and the dialogue manager
// live; null until load step 1 and after it is deleted. Set on the loading thread.
cGameWindow* GetPageTurnWindow();
// A window made from "page_rotate" (a level-2 line names the scene when it is missing, and the
// window stays empty).
cGameWindow* MakePageTurn(const char* name);
