/*
 * Base controller code: a bone lookup for kinds that have no bones, and the search that binds a
 * named motion of the owner's mesh.
 */
#include "source/directx/mesh/cMeshController.h"

#include "source/directx/mesh/cMeshInstance.h"

const D3DXMATRIX* cMeshController::GetBoneMatrix(const std::string&) const {
  static const D3DXMATRIX identity;
  return &identity;
}

bool cMeshController::FindMotion(const std::string& name) {
  const cSceneRecord<GSceneMesh>& mesh = mOwner->GetMesh();
  if (!mesh) return false;
  const cSceneData& scene = *mesh.owner;
  const std::vector<GSceneMotion>& motions = scene.Content().motions;
  // Searches only the mesh's own slice of the scene's motion records.
  for (uint32_t i = mesh->motions.first; i < mesh->motions.end; ++i) {
    if (scene.GetName(motions[i].name) == name) {
      mCurrentMotion = motions[i];
      return true;
    }
  }
  return false;
}
