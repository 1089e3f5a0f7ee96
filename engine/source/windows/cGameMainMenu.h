#pragma once
// The engine's main menu: a modal window (scene "mainmenu") with the buttons start, options,
// high score, help and quit, a clickable profile line and a welcome line naming the current
// player, the options window and the profile menu as sub-windows kept in form holders, the quit
// confirmation, the first-start prompt for a player name and a hidden console (F1) whose word
// switches the cheat mode on. It knows nothing of the game: it reports the player's choices
// through the events "on_game", "on_options", "on_high_score", "on_help", "on_profile" and
// "on_change_profile", each fired with the menu, and the game assigns its sounds.
//
// Given the name of an overlay scene that exists, the menu is built into an object
// "disappear_main_menu" made from it (sort 60; the menu under its "rt/target"), which plays its
// own "disappear" when the menu closes.
//
// The constructor may run on a worker thread (a loading or builder thread): the finished menu,
// or its overlay, reaches the scene only through the post queue. Everything else runs on the main
// thread.

#include <string>

#include "source/sound/cResourceSound.h"
#include "source/windows/cFormHolder.h"
#include "source/windows/cModalWindow.h"

class cGameEditBox;

class cGameMainMenu : public cModalWindow {
 public:
  static constexpr const char* kObjectName = "Main Menu";
  static constexpr const char* kSceneName = "mainmenu";
  static constexpr const char* kOverlayObjectName = "disappear_main_menu";
  static constexpr int kOverlaySort = 60;
  static constexpr const char* kConsoleName = "console";
  static constexpr const char16_t* kDefaultConsoleWord = u"lanterns";

  // Builds the menu and its sub-windows, then posts the overlay (when built) or the menu under
  // the parent, or under the scene's default camera when none is given.
  explicit cGameMainMenu(const std::string& overlayScene, cGameObject* postParent = nullptr);
  // The holders mark the sub-windows they hold for deletion.
  ~cGameMainMenu() override;

  // The form factory for a holder of the main menu: the name is the overlay scene's.
  static cGameWindow* Create(const std::string& overlayScene, cGameObject* parent);

  // "" or "options": the options window's open sound; "" or "profile": the profile menu's.
  void SetSubWindowOpenSound(const std::string& target, const std::string& soundName);
  // Played as music by every opening.
  void SetMusic(const std::string& soundName);
  // Played by the start button.
  void SetStartSound(const std::string& soundName);
  // Played by the other buttons and the name prompt's answers.
  void SetClickSound(const std::string& soundName);
  // The word the console switches the cheat mode on with.
  void SetConsoleWord(const std::u16string& word) { mConsoleWord = word; }

  // Plays "start", resets the overlay to the start of its "disappear", closes the shared dialogs
  // and opens as a modal window. The first opening leaves the menu disabled until it works and
  // "logo_end" is true; every later one enables it.
  void Open() override;
  // Stops every animation, closes as a modal window and plays the overlay's "disappear".
  void Close() override;
  // The window's step, then F1, the first opening, a pending start and the welcome line.
  void Update(float dt) override;
  // Waits for the overlay's animations, then hides it (and marks it for deletion when the menu is
  // deleted on close).
  bool DisappearStep(float dt) override;

  // While no profile is current: opens the profile menu when there are players, else asks for a
  // name (waiting for a visible name prompt to close).
  void AskPlayerName(cGameObject* sender);
  void OnStart(cGameObject* sender);
  void OnOptions(cGameObject* sender);
  void OnProfile(cGameObject* sender);
  // From the quit button: asks; from the yes answer (no sender): quits.
  void OnQuit(cGameObject* sender);
  void OnHighScore(cGameObject* sender);
  void OnHelp(cGameObject* sender);
  // A name the profiles refuse gets the box that says why, whose OK brings the prompt back with
  // the name to correct; so does the answer no to the question that cancelling asks.
  void OnNameAccepted(cGameObject* sender);
  void OnNameRefused(cGameObject* sender);
  void OnNameCancelled(cGameObject* sender);
  void OnConsoleEnter(cGameObject* sender);

  cGameObject* GetOverlay() const { return mOverlay; }
  cGameEditBox* GetConsole() const { return mConsole; }
  cGameObject* GetWelcomeText() const { return mWelcomeText; }
  cGameWindow* GetOptionsMenu() const { return mOptionsHolder.GetForm(); }
  cGameWindow* GetProfileMenu() const { return mProfileHolder.GetForm(); }
  bool IsGameStartPending() const { return mGameStartPending; }
  bool IsFirstOpenPending() const { return mFirstOpenPending; }
  bool IsLogoEnd() const { return mLogoEnd; }

 protected:
  struct cPostLater {};
  // For a derived menu: everything but the post; its constructor ends with PostToScene, so the
  // main thread never sees a menu still under construction.
  cGameMainMenu(const std::string& overlayScene, cPostLater);
  // Once: the overlay (when built) or the menu, under the parent or the default camera.
  void PostToScene(cGameObject* parent);

 private:
  void BuildOverlay(const std::string& overlayScene);
  void BuildSubWindows();
  cGameObject* FindTextParent();
  void BuildConsole();
  void BindButtons(cGameObject* textParent);
  void PlayClickSound();
  void OpenSubWindow(cGameWindow* window);
  void ToggleConsole();
  void EndFirstOpening();
  bool EndGameStart();
  void UpdateWelcomeLine();

  cObjectDelegateRef* mOnGame;
  cObjectDelegateRef* mOnOptions;
  cObjectDelegateRef* mOnHighScore;
  cObjectDelegateRef* mOnHelp;
  cObjectDelegateRef* mOnProfile;
  cObjectDelegateRef* mOnChangeProfile;
  std::u16string mConsoleWord = kDefaultConsoleWord;
  cGameObject* mWelcomeText = nullptr;
  cFormHolder mOptionsHolder;
  cFormHolder mProfileHolder;
  cGameEditBox* mConsole = nullptr;
  cGameObject* mOverlay = nullptr;
  std::u16string mLastShownName;
  std::u16string mWelcomePrefix;
  std::u16string mWelcomeSuffix;
  bool mGameStartPending = false;
  bool mLogoEnd = true;
  bool mFirstOpenPending = false;
  bool mFirstOpen = true;
  // A name prompt asked for while the prompt was still closing.
  bool mNamePromptPending = false;
  // What the next name prompt opens with: a refused or cancelled name, to be corrected.
  std::string mPromptText;
  bool mPosted = false;
  cSoundResourceRef mMusic;
  cSoundResourceRef mStartSound;
  cSoundResourceRef mClickSound;
};
