#pragma once
// The modal options window: sound and music volume sliders with plus and minus buttons, a
// full-screen check box, a low-quality check box (800 x 600, compressed textures and the system
// cursor, instead of 1024 x 768) and the buttons help, back to the main menu and close. It keeps
// no settings: every open reads the configuration and every change writes it at once, to the
// keys the sound manager and the graphics device watch; a change of the screen mode resets the
// device. Low quality has no key of its own: it is "video.width" 800 with "video.height" 600.
//
// Its owner binds "back_to_mmenu", "help" and "close", each fired with the window. The
// constructor may run on a builder thread; the window reaches the scene through its post queue.
// Everything else runs on the main thread.

#include <string>

#include "source/sound/cResourceSound.h"
#include "source/windows/cModalWindow.h"

class cOptionsMenu : public cModalWindow {
 public:
  static constexpr const char* kObjectName = "Options Menu";
  // The depth the window takes on every open.
  static constexpr float kDepth = -1000.0f;

  // Builds the children from the scene of that name when it exists and binds them; missing
  // children are left out. With a parent the window is posted to the scene under it.
  cOptionsMenu(const std::string& sceneName, cGameObject* parent);
  ~cOptionsMenu() override;

  // Opens as a modal window and shows the configuration: full screen, low quality and the two
  // volumes as whole percents, which the sliders report back, so the volume keys then hold
  // whole percents too.
  void Open() override;

  void OnSoundChange(cGameObject* slider);
  void OnMusicChange(cGameObject* slider);
  void OnFullScreen(cGameObject* checkbox);
  void OnLowQuality(cGameObject* checkbox);
  void OnHelp(cGameObject* sender);
  void OnToMainMenu(cGameObject* sender);
  void OnClose(cGameObject* sender);
  // Move the clicked button's parent slider by ten, within 0 to 100.
  void OnPlus(cGameObject* button);
  void OnMinus(cGameObject* button);

  // The volume text the window writes: six decimals, whatever the process's locale.
  static std::string FormatVolume(float value);

 private:
  void PlayClickSound();
  void MoveSlider(cGameObject* button, float step);
  // Changes the screen size, texture quality and cursors together; a shown window is hidden
  // while the device resets.
  void SwitchQuality(bool low);
  void ShowVolume(const char* sliderPath, const char* key);
  void PlaceAtDepth();

  cObjectDelegateRef* mOnBackToMainMenu;
  cObjectDelegateRef* mOnHelp;
  cObjectDelegateRef* mOnClose;
  // Played by every button; nothing sets it yet.
  cSoundResourceRef mClickSound;
};
