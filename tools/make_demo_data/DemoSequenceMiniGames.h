#pragma once
// The meshes of the minigames "computer", "platens", "tube" and "glass" (gscene
// "sequence_minigames"); their scenes are in demo/data/scenes/sequence_minigames.resource.

#include "cDemoTree.h"

void AddSequenceMiniGames(cDemoTree& tree);
