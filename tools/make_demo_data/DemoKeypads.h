#pragma once
// The meshes of the combination locks and keypads ("bag", "code_enter1", "code_enter2",
// "l10_terminal", "l6_box", "terminal"): data/meshes/keypads.gscene and its textures.

#include "cDemoTree.h"

// The code locks' shafts: "vall_k" stands at x 362 + 150 (k - 1), y 384 and turns on the track
// "shaft_turn_k".
inline constexpr int kShafts = 3;
inline constexpr int kShaftPositions = 10;

void AddKeypadMeshes(cDemoTree& tree);
