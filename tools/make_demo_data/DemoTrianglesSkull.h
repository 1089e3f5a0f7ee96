#pragma once
// The minigames "triangles" and "skull": their meshes in the gscene files "triangles" and
// "skull", and the scene of "triangles" (data/scenes/triangles.resource), written from the
// geometry of its tiles. The scene of "skull" and its document "skull_config" are hand-written
// in demo/data.

#include "cDemoTree.h"

void AddTrianglesAndSkull(cDemoTree& tree);
