#pragma once
// The meshes and tracks of the dial and timing minigames ("safe", "lock", "globe", "hammer") in
// their own gscene file "dial_games"; their scenes are demo/data/scenes/minigames_dials.resource.

#include "cDemoTree.h"

void AddDialGameMeshes(cDemoTree& tree);
