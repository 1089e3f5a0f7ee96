#pragma once
// The board-and-route minigames' demo files: their meshes and tracks in the gscene file "boards",
// and the scene of "faces" (data/scenes/faces.resource), whose 64 points and 210 rays follow the
// board's grid. The scenes "connectors" and "periscope" are hand-written
// (demo/data/scenes/minigames_boards.resource).

#include "cDemoTree.h"

void AddBoardMiniGames(cDemoTree& tree);
