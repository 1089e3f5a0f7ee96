#pragma once
// The travel map's meshes ("diary") and the game main menu's additions to "main_menu".

#include "cDemoTree.h"

class cDemoGScene;

// data/meshes/diary.gscene: the page, the location buttons "button_1".."button_3", the mark, the
// loading note and the close button.
void AddTravelMapMeshes(cDemoTree& tree);
// The game menu's credits button and its appear overlay's flash, added to the menu's gscene.
void AddGameMenuMeshes(cDemoGScene& menu);
