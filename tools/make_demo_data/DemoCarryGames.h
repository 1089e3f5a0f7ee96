#pragma once
// The meshes of the carry-and-drag minigames ("fingers", "device", "fan", "key") in their own
// gscene file "carry_games", and the track "fade_on" their scenes name ("carry_games.fade_on":
// alpha 0.4 to 1 over one unit of track time).

#include "cDemoTree.h"

void AddCarryGameMeshes(cDemoTree& tree);
