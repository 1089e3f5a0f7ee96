#pragma once
// The game started as its entry starts it, over the headless harness: a profile manager of its
// own keeps its profiles in a temporary folder (also the working folder), then the game's
// start-up steps run: the profiles, the object kinds, then everything from the partner features
// to the game screen, whose loading thread runs from there.
//
//   cBootedGame booted;
//   ASSERT_TRUE(booted.RunUntilMainMenu());
//
// At the end every thread stops before the game application goes, as after the main loop.

#include "source/core/cSingleton.h"
#include "source/windows/cProfileManager.h"
#include "sources/cGameStartup.h"
#include "support/ProfileFolder.h"
#include "support/cHeadlessGame.h"

class cGameWindow;
class cMapForm;

class cBootedGame {
 public:
  enum Steps { kAllSteps, kManualSteps };

  // With kManualSteps the test runs the start-up steps itself. The window is the harness's.
  explicit cBootedGame(Steps steps = kAllSteps, cHeadlessGame::eWindow window = cHeadlessGame::eWindow::kNone);
  ~cBootedGame();
  cBootedGame(const cBootedGame&) = delete;
  cBootedGame& operator=(const cBootedGame&) = delete;

  // A virtual timeout for a wait on a loader thread: those run in real time, slower than the frames
  // under a sanitizer and on a busy machine, so it is generous; a wait that holds ends at once.
  static constexpr float kLoaderTimeout = 600;

  // The main menu window once it exists, else null.
  cGameWindow* MainMenu() const;
  // Frames until the loading screen is gone and the main menu works (the loading thread runs in
  // real time: the virtual timeout counts only frames).
  bool RunUntilMainMenu(float timeout = 30);
  // Frames until the map shows the location it expects as built and its "close" in full, so that
  // a click on "close" opens it; whether both held.
  bool RunUntilMapLocationReady(cMapForm* map);

  cHeadlessGame game;
  cProfileFolder folder;
  cSingletonList profileServices;
  cProfileManager* profiles = nullptr;
  cGameStartup startup;
};
