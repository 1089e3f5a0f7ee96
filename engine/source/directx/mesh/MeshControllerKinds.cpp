/*
 * Turns the animation type of an instance's bound mesh into a new controller that the caller owns.
 * The morph, frame and skinned types each get their own controller, and any other type, or an
 * unbound mesh, gets null.
 */
#include "source/directx/mesh/MeshControllerKinds.h"

#include "source/directx/mesh/cMeshController.h"
#include "source/directx/mesh/cFrameAnimController.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/mesh/cMorphController.h"
#include "source/directx/mesh/cSkinController.h"

std::unique_ptr<cMeshController> CreateMeshController(cMeshInstance& owner) {
  const cSceneRecord<GSceneMesh>& mesh = owner.GetMesh();
  if (!mesh) return nullptr;
  switch (mesh->animationType) {
    case kGSceneMorph: return std::make_unique<cMorphController>(owner);
    case kGSceneFrames: return std::make_unique<cFrameAnimController>(owner);
    case kGSceneSkinned: return std::make_unique<cSkinController>(owner);
    default: return nullptr;
  }
}
