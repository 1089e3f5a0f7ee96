#pragma once
// The vertices of one gscene mesh record in its scene's shared vertex buffer, for the mesh
// instance and the animation controllers.

#include <memory>

#include "source/directx/cSceneData.h"

// Locks the mesh's vertex range in its shared buffer: a pointer to its first vertex, or null
// without a mesh, for an empty range or when the lock fails.
void* LockMeshVertices(const cSceneRecord<GSceneMesh>& mesh);
void UnlockMeshVertices(const cSceneRecord<GSceneMesh>& mesh);

// The shared buffer that holds the mesh's vertices; null without a mesh.
cDirectXVertexBuffer* GetMeshVertexBuffer(const cSceneRecord<GSceneMesh>& mesh);

// A new static buffer of the shared buffer's format holding a copy of the mesh's vertex range
// (vertex 0 is the mesh's first vertex); null without a mesh or for an empty range.
std::unique_ptr<cDirectXVertexBuffer> CopyMeshVertices(const cSceneRecord<GSceneMesh>& mesh);
