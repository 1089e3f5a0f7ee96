#pragma once
// The one place where a mesh's animation type becomes a controller kind.

#include <memory>

class cMeshController;
class cMeshInstance;

// The controller for the animation type of the instance's bound mesh (1 morph, 2 texture
// frames, 3 skinned), or none for a mesh without animation.
std::unique_ptr<cMeshController> CreateMeshController(cMeshInstance& owner);
