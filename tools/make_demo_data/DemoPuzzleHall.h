#pragma once
// The puzzle hall "location3": a stand for every minigame the story does not reach, each opening
// its minigame, a notice board with the codes of the locks and an exit. Its meshes
// (data/meshes/location3.gscene), its scene (data/scenes/puzzle_hall.resource) and its scenario
// (data/scenarios/location3.xml) are written from one table.

#include "cDemoTree.h"

void AddPuzzleHall(cDemoTree& tree);
