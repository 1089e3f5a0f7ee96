/*
 * Gives mesh instances and controllers the vertex range of one mesh record inside its scene's
 * shared buffer, found through the record's owner and vertex stream. Lock and unlock go in pairs,
 * and CopyMeshVertices uses them to fill a new buffer of the same format.
 */
#include "source/directx/mesh/MeshVertices.h"

cDirectXVertexBuffer* GetMeshVertexBuffer(const cSceneRecord<GSceneMesh>& mesh) {
  return mesh ? &mesh.owner->GetVertexBuffer(mesh->vertexStream) : nullptr;
}

// A count of 0 would lock to the end of the buffer, so an empty range locks nothing.
void* LockMeshVertices(const cSceneRecord<GSceneMesh>& mesh) {
  if (!mesh || mesh->vertices.Count() == 0) return nullptr;
  return GetMeshVertexBuffer(mesh)->Lock(mesh->vertices.first, mesh->vertices.Count());
}

void UnlockMeshVertices(const cSceneRecord<GSceneMesh>& mesh) {
  if (mesh) GetMeshVertexBuffer(mesh)->Unlock();
}

std::unique_ptr<cDirectXVertexBuffer> CopyMeshVertices(const cSceneRecord<GSceneMesh>& mesh) {
  if (!mesh || mesh->vertices.Count() == 0) return nullptr;
  auto copy = std::make_unique<cDirectXVertexBuffer>();
  copy->CopyFormat(*GetMeshVertexBuffer(mesh));
  const uint32_t count = mesh->vertices.Count();
  if (const void* source = LockMeshVertices(mesh)) {
    copy->SetData(source, count);
    UnlockMeshVertices(mesh);
  } else {
    // When the lock fails, the copy is still sized to the range, but its contents are left unset.
    copy->SetCount(count);
  }
  return copy;
}
