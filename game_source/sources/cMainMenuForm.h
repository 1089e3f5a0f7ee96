#pragma once
// The game's main menu: the engine main menu with the game's sounds and music, an appear overlay
// ("main_menu_appear"), fades around the options window ("fade_out" as it opens, "fade_in" as it
// closes), the credits entry and the partner logo, and the road into play: when the menu fires
// "on_game" it closes, which opens the travel map, and the first location starts loading.
//
// Built once (off the main thread during loading) and kept by the game application's menu holder.
// Everything but the constructor runs on the main thread.

#include <string>

#include "source/windows/cGameMainMenu.h"

class cMovieForm;

class cMainMenuForm : public cGameMainMenu {
 public:
  static constexpr const char* kAppearScene = "main_menu_appear";
  static constexpr const char* kAppearName = "appear";
  static constexpr const char* kCloseSound = "journal_page";
  static constexpr const char* kMusic = "track00menu";
  static constexpr const char* kStartSound = "game_start";
  static constexpr const char* kSubWindowSound = "menu_appear";
  static constexpr const char* kOpenSound = "mainmenuappear";
  static constexpr const char* kCreditsButton = "main_menu_back/text_profile_select";
  static constexpr const char* kCreditsName = "credits";
  // Its end pose is what the menu shows from its first opening on.
  static constexpr const char* kNormalAnimation = "normal";

  // The engine menu built into the overlay scene of the name, then posted (under the parent, or
  // the default camera).
  explicit cMainMenuForm(const std::string& overlayScene, cGameObject* postParent = nullptr);

  // The menu holder's factory.
  static cGameWindow* Create(const std::string& overlayScene, cGameObject* parent);

  // The partner logo, the engine menu's opening; the first one shows the end pose of "normal".
  void Open() override;
  // The engine menu's closing, then the travel map (built now when it is missing) opens.
  void Close() override;

  void OnGame(cGameObject* sender);
  void FadeOut(cGameObject* sender);
  void FadeIn(cGameObject* sender);
  // Hides the menu at once and shows the credits.
  void OnCreditsClick(cGameObject* sender);
  // The credits movie, deleted once closed; the menu opens again when it finishes.
  static cMovieForm* ShowCredits();

  bool IsFirstOpen() const { return mFirstOpen; }
  cGameObject* GetAppearOverlay() const { return mAppear; }

 private:
  void BuildAppearOverlay();

  cGameObject* mAppear = nullptr;
  bool mFirstOpen = true;
};
