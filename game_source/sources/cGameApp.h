#pragma once
// The game's frame listener, alive for the whole main loop: it reads the game configuration and
// starts the menu music when made, drives the engine's services in the game's order each frame,
// keeps the main menu and the travel map in form holders, and shows the frame statistics on the
// debug key. gameApp points at it while it lives.
//
// Debug keys, only in cheat mode: F1 shows and hides the statistics; holding left Shift runs the
// scene, the cursor and the sound at a tenth of the speed (the frame counter keeps real time).

#include <atomic>
#include <string>

#include "source/directx/cFrameStats.h"
#include "source/sound/cResourceSound.h"
#include "source/windows/cFormHolder.h"
#include "sources/win32/cFrameListener.h"

class cGameProgress;
class cGameWindow;

class cGameApp : public cFrameListener {
 public:
  static constexpr float kScreenWidth = 1024;
  static constexpr float kScreenHeight = 768;
  static constexpr float kNear = 1;
  static constexpr float kFar = 2000;
  static constexpr float kSlowMotion = 0.1f;
  static constexpr const char* kMenuMusic = "track00menu";
  static constexpr const char* kTitleText = "game_title";
  static constexpr const char* kMapEffectName = "map_effect";
  static constexpr int kMapEffectSort = 50;

  // Reads "game_config", starts the menu music, titles the window with "game_title" (when that
  // text is not empty), and has the application keep the open locations' progress and the
  // configuration when the session ends under the game; then gameApp is this.
  cGameApp();
  // Deletes the location loaders still alive (the program quit while one built); the threads
  // have stopped by then.
  ~cGameApp() override;
  cGameApp(const cGameApp&) = delete;
  cGameApp& operator=(const cGameApp&) = delete;

  bool IsReady() override;
  // Statistics counter, input, debug keys, scene input and update, cursor, sound; always true.
  bool Update(float dt) override;
  void Render() override;

  // Loading thread (the game screen's last step): the map's page-turn window "map_effect" from
  // "page_rotate" at sort 50, the main menu built in its holder, the window posted under the
  // default camera.
  void CreateMapEffect();
  // Main thread: opens the main menu, building it on a thread when it does not exist.
  void ShowMainMenu();
  // The main menu's start: a location loader for the first location of the current player's
  // game, the travel map built first when there is none. Without a current player it asks for a
  // name instead.
  void StartFirstLocation();
  // Starts building the travel map on a thread (opened once attached), unless the map holder
  // holds one or is building one.
  void PreloadMap();
  // The credits' "on_finish": the main menu opens again.
  void OnCreditsFinished(cGameObject* credits);

  cGameWindow* GetMapEffect() const { return mMapEffect; }
  cFormHolder& GetMenuHolder() { return mMenuHolder; }
  cFormHolder& GetMapHolder() { return mMapHolder; }
  bool IsStatsVisible() const { return mStatsVisible; }
  const cFrameStats& GetStats() const { return mStats; }

 private:
  void ReadDebugKeys(float& dt);

  cGameWindow* mMapEffect = nullptr;
  cFormHolder mMenuHolder;
  cFormHolder mMapHolder;
  cFrameStats mStats{kScreenWidth, kScreenHeight, kNear, kFar, {0, 0, 0}};
  bool mStatsVisible = false;
  cSoundResourceRef mMenuMusic;
};

// The game application while it lives, else null. Set and cleared on the main thread while no
// loading thread runs.
extern cGameApp* gameApp;
// A location is being loaded: set by the location loader as it starts, cleared when the location
// it built joins the scene (both on the main thread; other threads may read it).
extern std::atomic<bool> locationLoading;
// The travel map opens expecting a location to be chosen.
extern std::atomic<bool> mapExpectsLocation;
// The travel map, null until it is built; set by the map when made, cleared when it goes.
extern std::atomic<cGameWindow*> travelMap;

// The name of the location a game starts in: the record's current location; else the content of
// "startup.txt" in the working folder up to its first zero byte; else "location1". Blanks and line
// ends around a name are dropped, and a name that no scene has is logged and passed over, so
// neither a stray line end nor a wrong name leaves the player in an empty location. A finished
// game's record is reset for a new game first.
std::string ChooseFirstLocation(cGameProgress& progress);
