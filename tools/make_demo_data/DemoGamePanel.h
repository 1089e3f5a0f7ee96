#pragma once
// The game panel's meshes ("game_panel").

#include "cDemoTree.h"

// data/meshes/game_panel.gscene: the bar along the bottom edge, its buttons "menu_button",
// "hint_button", "room_button" and "aims", the aims pop-up's "objectives_frame", an inventory
// "slot", the hint markers' "hint_fx", the heroine's reactions "get_aim" and "solve_aim" and a
// clothing piece "scarf".
void AddGamePanelMeshes(cDemoTree& tree);
