/*
 * Wraps the base open and close with modal-stack changes, which are skipped once the scene is
 * gone.
 */
#include "source/windows/cModalWindow.h"

#include "source/impl/cGameScene.h"

void cModalWindow::Open() {
  cGameWindow::Open();
  SetModalIfSceneAlive(true);
}

void cModalWindow::Close() {
  cGameWindow::Close();
  SetModalIfSceneAlive(false);
}

void cModalWindow::SetModalIfSceneAlive(bool on) {
  if (cGameScene::IsAlive()) SetModal(on);
}
