#pragma once
// What the inventory shows besides the item meshes: the particles of the panel's effects.

#include <string>

#include "cDemoTree.h"

// data/particles/<name>.psys: small sparks of the texture in every direction, playing the setting
// "play" once for the given seconds, with the texture data/textures/<texture>.png (added once).
void AddEffectParticles(cDemoTree& tree, const std::string& name, const std::string& texture, float seconds);

// The inventory flight's trail "fly_effect" (1.6 s, as long as the panel lets it run).
void AddInventoryDemo(cDemoTree& tree);
