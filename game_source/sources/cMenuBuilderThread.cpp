/*
 * Binds the generic form builder thread to the main menu's factory; Make ignores the factory it is
 * handed, so the menu holder always gets the game's menu.
 */
#include "sources/cMenuBuilderThread.h"

#include "sources/cMainMenuForm.h"

cGameWindow* MakeMainMenu(const std::string& overlayScene, cGameObject* parent) {
  return cMainMenuForm::Create(overlayScene, parent);
}

cMenuBuilderThread::cMenuBuilderThread(cFormBuildRequest request)
    : cFormBuilderThread(&MakeMainMenu, std::move(request)) {}

std::unique_ptr<cFormBuilderThread> cMenuBuilderThread::Make(cFormFactory, cFormBuildRequest request) {
  return std::make_unique<cMenuBuilderThread>(std::move(request));
}
