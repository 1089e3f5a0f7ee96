#pragma once
// A window that takes all input while it is open: opening puts it on top of the scene's modal
// stack (once, so opening it again moves it to the top), closing takes it off at once, before it
// disappears, so what lies below takes input again while it plays its disappear animation.

#include <string>

#include "source/windows/cGameWindow.h"

class cModalWindow : public cGameWindow {
 public:
  cModalWindow(const std::string& name, cGameObject* parent) : cGameWindow(name, parent) {}

  void Open() override;
  void Close() override;

 protected:
  // On or off the modal stack; nothing once the scene is gone.
  void SetModalIfSceneAlive(bool on);
};
