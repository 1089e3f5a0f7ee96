/*
 * Binds a gscene mesh to an instance and keeps its vertex source consistent. SetMesh unbinds the
 * old mesh, resolves the scene and the mesh record, and points the instance at the shared vertex
 * range and index list. It then builds one subset per material, reports missing resources and
 * attaches a controller last. When a controller needs vertices of its own, SetController and
 * Assign call MakePrivateCopy, which moves mVertexBuffer and the first and end range to the copy;
 * UseSharedVertices moves them back. Locks go to the private copy when one exists and to the
 * shared mesh vertices otherwise, so each lock pairs with the unlock made while that state is
 * unchanged.
 */
#include "source/directx/mesh/cMeshInstance.h"

#include "source/directx/cDirectXIndexBuffer.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/MeshControllerKinds.h"
#include "source/directx/mesh/MeshVertices.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/resource/MissingResources.h"

namespace {

// The source name handed to every missing-resource report made here.
const char* const kSourceFile = "source\\directx\\mesh\\cMeshInstance";

// The subsets leave out a texture no source holds; the line names the mesh that wanted it.
void ReportMissingTextures(const cSceneRecord<GSceneMesh>& mesh, std::string_view requester) {
  const cSceneData& scene = *mesh.owner;
  const cGSceneContent& content = scene.Content();
  for (uint32_t i = mesh->materials.first; i < mesh->materials.end; ++i) {
    const GSceneMaterial& material = content.materials[i];
    for (uint32_t t = material.textureNames.first; t < material.textureNames.end; ++t) {
      const std::string name(scene.GetName(content.textureNames[t]));
      // Empty names are skipped, as the subsets skip them without a report.
      if (!name.empty() && cResourceITexture::LookupResource(name) == nullptr)
        ReportMissingResource(kSourceFile, "Texture", "texture", name, requester);
    }
  }
}

}  // namespace

cMeshInstance::~cMeshInstance() = default;

void cMeshInstance::SetMesh(const std::string& name) {
  // Runs before any early return, so additive is cleared even when the name is empty or finds no
  // mesh.
  mAdditive = false;
  // The controller and the private copy belong to the mesh bound so far, which the scene
  // reference may be about to release.
  Unbind();
  // An empty name leaves the instance unbound, but mScene still holds the scene bound before,
  // since Unbind leaves it alone.
  if (name.empty()) return;
  const cGScenePartName part = SplitGScenePartName(name);
  const std::string requester = "mesh " + name;
  // Said here first, so that the line names the mesh.
  if (cResourceScene::LookupResource(std::string(part.resource)) == nullptr)
    ReportMissingResource(kSourceFile, "Scene", cResourceScene::kKind, std::string(part.resource), requester);
  mScene.SetByName(std::string(part.resource));
  // A reference that yields no scene data leaves mMesh empty from Unbind, so the return below
  // follows.
  const cSceneData* scene = mScene ? mScene->GetSceneData() : nullptr;
  if (scene != nullptr) mMesh = scene->FindMesh(part.part);
  if (!mMesh) return;
  // Drawing points at the shared range first; SetController below replaces it with a private copy
  // when the controller asks for one.
  UseSharedVertices();
  mIndexBuffer = &scene->GetIndexBuffer(mMesh->indexList);
  BuildSubsets();
  // Reported after the subsets are built, and those subsets leave the same textures out.
  ReportMissingTextures(mMesh, requester);
  // Made last, once mesh, buffers and subsets are bound, because a controller's constructor reads
  // its owner's mesh (the morph kind reads the morph set and the shared buffer's layout).
  SetController(CreateMeshController(*this));
}

void cMeshInstance::SetController(std::unique_ptr<cMeshController> controller) {
  mController = std::move(controller);
  // An existing private copy is kept and reused, since MakePrivateCopy returns early when one
  // exists.
  if (mController && mController->NeedsPrivateVertices()) MakePrivateCopy();
}

void cMeshInstance::Unbind() {
  // The controller goes first: it holds a pointer to this instance and reads the private copy
  // through it.
  mController.reset();
  mPrivateVertices.Release();
  // mScene is not reset, so the scene stays held until SetMesh rebinds it or the instance dies.
  mMesh = {};
  mVertexBuffer = nullptr;
  mIndexBuffer = nullptr;
  mFirstVertex = mEndVertex = 0;
}

void cMeshInstance::BuildSubsets() {
  // Rebuilt from nothing, so each call yields one subset per material of the bound mesh; mMesh
  // must be bound.
  mSubsets.clear();
  const std::vector<GSceneMaterial>& materials = mMesh.owner->Content().materials;
  for (uint32_t i = mMesh->materials.first; i < mMesh->materials.end; ++i) {
    mSubsets.emplace_back(*mMesh.owner, materials[i]);
  }
}

void cMeshInstance::Assign(const cMeshInstance& other) {
  // Without this return, the reset below would drop the controller that is about to be cloned.
  if (this == &other) return;
  mController.reset();
  mAdditive = other.mAdditive;
  mMesh = other.mMesh;
  mScene = other.mScene;
  mEffect = other.mEffect;
  mFirstVertex = other.mFirstVertex;
  mEndVertex = other.mEndVertex;
  mVertexBuffer = other.mVertexBuffer;
  // The other's private copy dies with it: a copy draws from the shared range or from its own.
  if (other.mPrivateVertices && mVertexBuffer == other.mPrivateVertices.Get()) UseSharedVertices();
  const bool otherNeedsCopy = other.mController && other.mController->NeedsPrivateVertices();
  // Example: other draws from its private copy. The line above moves this instance back to the
  // shared range, and because other's controller needs a copy, a fresh one is made from the mesh's
  // vertices. A copy this instance already held is released first, so the new copy matches the new
  // mesh.
  if (mPrivateVertices || otherNeedsCopy) {
    mPrivateVertices.Release();
    MakePrivateCopy();
  }
  // Subsets hold their layer lists by shared reference, so a texture offset set on one instance
  // also shows on its copies.
  mIndexBuffer = other.mIndexBuffer;
  mSubsets = other.mSubsets;
  // Cloned after buffers and subsets are in place, since the clone's constructor reads this
  // owner's mesh.
  if (other.mController) mController = other.mController->Clone(*this);
}

void cMeshInstance::SetTextureOffset(float u, float v) {
  for (cMeshSubset& subset : mSubsets) subset.SetTextureOffset(u, v);
}

void* cMeshInstance::LockVertices() {
  if (!mMesh) return nullptr;
  // The private copy's range always starts at 0, so the whole buffer is locked.
  if (mPrivateVertices) return mPrivateVertices->Lock(0, 0);
  return LockMeshVertices(mMesh);
}

void cMeshInstance::UnlockVertices() {
  if (!mMesh) return;
  if (mPrivateVertices) {
    mPrivateVertices->Unlock();
  } else {
    UnlockMeshVertices(mMesh);
  }
}

// A count of 0 would lock to the end of the list, so an empty range locks nothing.
uint16_t* cMeshInstance::LockIndices() {
  if (!mMesh || mMesh->indices.Count() == 0) return nullptr;
  // indices.first is this mesh's offset into the scene's shared index list.
  return mIndexBuffer->Lock(mMesh->indices.first, mMesh->indices.Count());
}

void cMeshInstance::UnlockIndices() {
  if (mMesh) mIndexBuffer->Unlock();
}

cDirectXVertexBuffer* cMeshInstance::MakePrivateCopy() {
  // Calling this again returns the existing copy, so vertices a controller rewrote are never
  // discarded.
  if (mPrivateVertices || !mMesh) return mPrivateVertices.Get();
  mPrivateVertices.Reset(CopyMeshVertices(mMesh).release());
  // When the copy fails, the shared range stays in use and null is returned.
  if (mPrivateVertices) {
    mVertexBuffer = mPrivateVertices.Get();
    // The range becomes the copy's own: with 60 vertices copied it runs from 0 to 60, whatever the
    // shared range was.
    mFirstVertex = 0;
    mEndVertex = mPrivateVertices->GetCount();
  }
  return mPrivateVertices.Get();
}

void cMeshInstance::UseSharedVertices() {
  if (!mMesh) return;
  // Only the pointers and range change; a private copy stays held, so a later MakePrivateCopy
  // returns it rather than copying again.
  mVertexBuffer = GetMeshVertexBuffer(mMesh);
  mFirstVertex = mMesh->vertices.first;
  mEndVertex = mMesh->vertices.end;
}

cAABB cMeshInstance::GetBox() const {
  cAABB box;
  if (mMesh) {
    box.min = mMesh->box.min;
    box.max = mMesh->box.max;
  }
  return box;
}
