/*
 * Marks each listed aim solved on the game panel; without a panel, nothing happens.
 */
#include "sources/scenario/commands/cRemoveAim.h"

#include "sources/cGamePanel.h"

void cRemoveAim::Start() {
  cGamePanel* panel = GetGamePanel();
  if (panel == nullptr) return;
  for (const std::string& aim : GetNames()) panel->SolveAim(aim);
}
