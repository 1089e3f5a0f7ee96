#pragma once
// The demo files of the minigames "tower", "picture" and "statue": their meshes and tracks in the
// gscene files "tower", "picture" and "statue", and their scenes in
// data/scenes/tower_picture_statue.resource, written here because the objects' spots and the
// tracks that move them between those spots come from the same numbers.
//
// tower: twelve position dummies "dummy_0".."dummy_11" with the motions "up", "down", "left",
// "right" (where the position has that neighbour) and "reset", eight balls, the ring with
// "ring0".."ring3" (a quarter turn clockwise each) and "reset". picture: three rings of four
// places "dummy_k_n", each with "fly_to_1".."fly_to_4" and "start", the pieces "ring_k_n" lying
// scrambled on them. statue: "body" with five feathers, head and arms that have the motions
// <name>_hit1 and <name>_hit2, a "shield" that has only shield_hit1, and two doors with
// "open_doors".

#include "cDemoTree.h"

void AddTowerPictureStatue(cDemoTree& tree);
