#pragma once
// One drawable instance of a gscene mesh record: the record's vertex range and index list, its
// materials bound to textures (one subset each), an optional shader effect, an optional
// animation controller, and a private copy of the vertices while the controller rewrites them.
// A mesh is named by its gscene resource and its mesh name joined by a dot ("house.door";
// "house" alone names the mesh "dummy"). Instances copy cheaply: copies share the layer lists.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "source/core/cAABB.h"
#include "source/core/cSharedRef.h"
#include "source/directx/cResourceScene.h"
#include "source/directx/mesh/cMeshController.h"
#include "source/directx/mesh/cMeshSubset.h"
#include "source/directx/shader/cResourceEffect.h"

class cDirectXIndexBuffer;
class cDirectXVertexBuffer;

class cMeshInstance {
 public:
  // What the controller changed since a user that copies the vertices (a batch) last cleared the
  // flags, as kChanged bits.
  static constexpr uint8_t kChangedPositions = 1, kChangedNormals = 2, kChangedTexCoords = 4;

  cMeshInstance() = default;
  explicit cMeshInstance(const std::string& name) { SetMesh(name); }
  cMeshInstance(const cMeshInstance& other) { Assign(other); }
  cMeshInstance& operator=(const cMeshInstance& other) {
    Assign(other);
    return *this;
  }
  // Deletes the controller, then the subsets, then releases the private copy, the effect and the
  // scene, in that order.
  virtual ~cMeshInstance();

  // Binds the named mesh: its buffers, one subset per material, the controller of its animation
  // type and, when that controller asks for one, a private copy of its vertices. A name that
  // finds no mesh leaves the instance without one, drawing nothing. Clears additive.
  void SetMesh(const std::string& name);
  // Copy assignment: the same mesh, scene and effect, shared layer lists, a clone of the other's
  // controller, and a private copy of its own when either needs one.
  void Assign(const cMeshInstance& other);

  // Replaces the controller (made for this instance); one that needs private vertices gets a
  // private copy to rewrite.
  void SetController(std::unique_ptr<cMeshController> controller);

  // Every layer of every subset.
  void SetTextureOffset(float u, float v);

  // The first vertex of the range drawn, locked: the whole private copy when there is one, else
  // the mesh's range in the shared buffer. Null without a mesh.
  void* LockVertices();
  void UnlockVertices();
  // The mesh's indices, locked; null without a mesh.
  uint16_t* LockIndices();
  void UnlockIndices();

  // The private vertex buffer, made from the mesh's vertices when there is none; null without
  // a mesh.
  cDirectXVertexBuffer* MakePrivateCopy();
  // Draws from the mesh's range in the shared buffer again.
  void UseSharedVertices();

  // The `fx` resource of that name as the effect to draw with; empty or unknown: fixed function.
  void SetEffect(const std::string& name) { mEffect.Assign(name); }
  // The effect to draw with, or null.
  cDirectXShaderEffect* GetEffect() const { return mEffect ? mEffect->GetEffect() : nullptr; }
  cResourceEffect* GetEffectResource() const { return mEffect.Get(); }

  const cSceneRecord<GSceneMesh>& GetMesh() const { return mMesh; }
  const cResourceScene* GetScene() const { return mScene.Get(); }
  // The mesh record's bounding box; an empty box without a mesh.
  cAABB GetBox() const;
  cDirectXVertexBuffer* GetVertexBuffer() const { return mVertexBuffer; }
  cDirectXVertexBuffer* GetPrivateVertices() const { return mPrivateVertices.Get(); }
  cDirectXIndexBuffer* GetIndexBuffer() const { return mIndexBuffer; }
  uint32_t GetFirstVertex() const { return mFirstVertex; }
  uint32_t GetEndVertex() const { return mEndVertex; }
  std::vector<cMeshSubset>& GetSubsets() { return mSubsets; }
  const std::vector<cMeshSubset>& GetSubsets() const { return mSubsets; }
  cMeshController* GetController() const { return mController.get(); }
  bool IsAdditive() const { return mAdditive; }
  void SetAdditive(bool additive) { mAdditive = additive; }

  void MarkChanged(uint8_t parts) { mChangeFlags |= parts; }
  uint8_t GetChangeFlags() const { return mChangeFlags; }
  void ClearChangeFlags() { mChangeFlags = 0; }

 private:
  void Unbind();
  void BuildSubsets();
  void DrawFromPrivateCopy(std::unique_ptr<cDirectXVertexBuffer> copy);

  // Members are destroyed in reverse order: the controller first, the scene last.
  cGSceneRef mScene;
  cEffectResourceRef mEffect;
  cSceneRecord<GSceneMesh> mMesh;
  cSharedRef<cDirectXVertexBuffer> mPrivateVertices;
  uint32_t mFirstVertex = 0;
  uint32_t mEndVertex = 0;
  cDirectXVertexBuffer* mVertexBuffer = nullptr;
  cDirectXIndexBuffer* mIndexBuffer = nullptr;
  std::vector<cMeshSubset> mSubsets;
  std::unique_ptr<cMeshController> mController;
  bool mAdditive = false;
  uint8_t mChangeFlags = 0;
};
