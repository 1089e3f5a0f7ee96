#pragma once
// The builder thread of the game's main menu: builds the menu off the main thread when the menu
// holder is shown without one, and hands it over to be opened once the scene has attached it.

#include <memory>

#include "source/windows/cFormBuilderThread.h"

class cMenuBuilderThread : public cFormBuilderThread {
 public:
  explicit cMenuBuilderThread(cFormBuildRequest request);

  // The menu holder's builder maker.
  static std::unique_ptr<cFormBuilderThread> Make(cFormFactory factory, cFormBuildRequest request);
};

// The main menu's factory: the game's menu, built into the overlay scene of the name and posted
// (under the parent, or the default camera).
cGameWindow* MakeMainMenu(const std::string& overlayScene, cGameObject* parent);
