#include "source/directx/mesh/MeshControllerKinds.h"

#include "source/directx/mesh/cMeshController.h"
#include "source/directx/mesh/cMeshInstance.h"

std::unique_ptr<cMeshController> CreateMeshController(cMeshInstance& owner) {
  const cSceneRecord<GSceneMesh>& mesh = owner.GetMesh();
  if (!mesh) return nullptr;
  // Each kind returns its controller from its case once it is built.
  switch (mesh->animationType) {
    case kGSceneMorph:
    case kGSceneFrames:
    case kGSceneSkinned:
    default:
      return nullptr;
  }
}
