#pragma once
// The meshes of the combination locks and keypads ("bag", "code_enter1", "code_enter2",
// "l10_terminal", "l6_box", "terminal"): data/meshes/keypads.gscene and its textures.

#include "cDemoTree.h"

void AddKeypadMeshes(cDemoTree& tree);
