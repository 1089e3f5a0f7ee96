#pragma once
// The board-and-route minigames' demo files: their meshes and tracks in the gscene file "boards",
// the scene of "faces" (data/scenes/faces.resource), whose 64 points and 210 rays follow the
// board's grid, and the scene of "connectors" (data/scenes/connectors.resource), whose lamps,
// places and wires are drawn on a back that shows the board's links and slots. The scene of
// "periscope" is hand-written (demo/data/scenes/minigames_boards.resource).

#include "cDemoTree.h"

void AddBoardMiniGames(cDemoTree& tree);
