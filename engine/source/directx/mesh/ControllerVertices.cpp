/*
 * Refills an instance's private vertex copy from its mesh's range in the shared buffer, but only
 * once the copy reports its contents lost.
 */
#include "source/directx/mesh/ControllerVertices.h"

#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/MeshVertices.h"
#include "source/directx/mesh/cMeshInstance.h"

bool RestoreLostPrivateVertices(cMeshInstance& instance) {
  cDirectXVertexBuffer* copy = instance.GetPrivateVertices();
  // With no copy, or a copy that still holds its data, there is nothing to refill.
  if (copy == nullptr || !copy->IsContentsLost()) return false;
  const cSceneRecord<GSceneMesh>& mesh = instance.GetMesh();
  const void* source = LockMeshVertices(mesh);
  if (source == nullptr) return false;
  copy->SetData(source, mesh->vertices.Count());
  UnlockMeshVertices(mesh);
  return true;
}
