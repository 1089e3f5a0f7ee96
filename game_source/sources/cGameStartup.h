#pragma once
// The game's part of the start-up, as steps over the engine's services (whatever answers their
// accessors): the entry runs them between the engine's own steps, in this order,
//
//   StartProfiles; (scene and text managers); RegisterObjectKinds; (sound, resource sources);
//   (command line); Start: StartPartnerFeatures, HoldChapterFont, TurnCullingOn, MakeGameApp,
//   StartTextRenderer, StartMainCamera, MakeGameScreen
//
// then runs the main loop with the game application and calls Finish. A test runs the same
// steps over the services of its headless game.

#include <cstdint>
#include <memory>

#include "source/directx/texture/cResourceITexture.h"

class cCamera;
class cGameApp;
class cProfile;

class cGameStartup {
 public:
  // The profile list's version this game keeps.
  static constexpr uint32_t kProfileVersion = 18;
  static constexpr const char* kChapterFont = "font_chapter";

  cGameStartup();
  // Finishes when the entry did not.
  ~cGameStartup();
  cGameStartup(const cGameStartup&) = delete;
  cGameStartup& operator=(const cGameStartup&) = delete;

  // The profile manager keeps the game's progress records; the current player's is loaded.
  void StartProfiles();
  // The game's object kinds follow the engine's, in the order "light", "inventory", "character".
  // Needs only the scene manager: the headless harness registers them too.
  static void RegisterObjectKinds();

  // The steps after the command line, in order.
  void Start();
  void StartPartnerFeatures();
  // Held from here until Finish; empty when the data has no such texture.
  void HoldChapterFont();
  // Objects whose bounds lie outside their camera are no longer drawn.
  void TurnCullingOn();
  void MakeGameApp();
  // The design rectangle and the "default" effect.
  void StartTextRenderer();
  // The main camera over the design screen; the cursor shows the system arrow.
  void StartMainCamera();
  // The game screen, its logos chained and its loading thread running.
  void MakeGameScreen();

  // After the main loop, whose end has stopped every thread: the game application goes, then
  // the chapter font.
  void Finish();

  cGameApp* GetApp() const { return mApp.get(); }
  const cTextureResourceRef& GetChapterFont() const { return mChapterFont; }

 private:
  cTextureResourceRef mChapterFont;
  std::unique_ptr<cGameApp> mApp;
};

// The profile manager's factory: a fresh progress record.
std::unique_ptr<cProfile> CreateProfileData();

// Orthographic over the 1024 x 768 design screen (near 1, far 2000), seen from (0, 0, -1800)
// towards the origin.
void PlaceMainCamera(cCamera& camera);
