#pragma once
// The model that draws one mesh of a gscene resource ("resource.mesh") at its object's world
// matrix in the object's effective colour: the model of geometry objects and of most game
// objects. Its animation operations drive the mesh's animation controller; a mesh without one
// answers that nothing plays.
//
// While the scene defers model loading, SetModel only records the name, and what the model is
// told until it loads (speeds, loops, plays, a stop, a start fraction) is replayed onto the
// loaded mesh.

#include <memory>
#include <span>
#include <string>

#include "source/directx/mesh/cMesh.h"
#include "source/directx/mesh/cQuadBatch.h"
#include "source/impl/cGraphicsModel.h"
#include "source/impl/cModelLoadRequest.h"

class cMeshModel : public cGraphicsModel {
 public:
  // loadImmediately binds the mesh at SetModel even while the scene defers loading.
  explicit cMeshModel(bool loadImmediately);
  ~cMeshModel() override;

  float GetLength() override;
  float GetTime() override;
  void Play(const std::string& name) override;
  void Resume() override;
  void SetLoop(const std::string& name, bool loop) override;
  void SetForward(bool forward) override;
  void SetTime(float seconds) override;
  void SetFraction(float fraction) override;
  void Stop() override;
  bool IsPlaying() override;
  bool IsPlayingName(const std::string& name) override;
  bool IsCurrent(const std::string& name) override;
  // Points the owner's collision at the mesh, so picking tests what is drawn, and installs the
  // properties shader, filter, model, intensive and alpha_blend on the owner.
  void Attach(cGameObject* owner) override;
  const std::string& GetCurrentName() override;
  bool IsLooping() override;
  bool IsForward() override;
  cMeshInstance* GetMeshInstance() override { return &mMesh; }
  cMesh* GetMesh() override { return &mMesh; }

  void Draw() override;
  void Update(float dt) override;
  void UpdateOwnerBounds() override;
  void SetModel(const std::string& name) override;
  void SetAnimSpeed(const std::string& name, float value) override;
  void SetTextureOffset(float u, float v) override;
  void LoadDeferred() override;

  // The filter texts of the "filter" property: "true" or "linear" linear, "anisotropic"
  // anisotropic, any other text point filtering. Exact texts only.
  static uint32_t FilterFromText(const std::string& text);

  // Whether the model draws a quad that a batch can take (see cQuadBatch::IsQuad).
  bool DrawsQuad() const;
  // Whether this quad draws exactly as first's but for its world, so that both join one batch:
  // alike meshes, the same filter, blending and colour.
  bool JoinsQuadBatch(const cMeshModel& first) const;
  // Draws the models (each DrawsQuad, each joining the first's batch) through the batch as their
  // Draws would, in one draw; false, with nothing drawn, when the batch cannot draw them.
  static bool DrawQuads(std::span<cMeshModel* const> models, cQuadBatch& batch);

  bool HasLoadRequest() const { return mLoadRequest != nullptr; }
  bool IsAlphaBlended() const { return mAlphaBlend; }
  // A texture filter: 1 point, 2 linear, 3 anisotropic.
  uint32_t GetFilterMode() const { return mFilterMode; }

 private:
  cMeshController* Controller() const { return mMesh.GetController(); }
  // The graphics' filter and blending as Draw sets them before the mesh draws.
  void SetDrawState() const;

  void SetShaderProperty(const std::string* name);
  void SetFilterProperty(const std::string* text);
  void SetModelProperty(const std::string* name) { SetModel(*name); }
  void SetIntensiveProperty(const bool* additive) { mMesh.SetAdditive(*additive); }

  std::unique_ptr<cModelLoadRequest> mLoadRequest;
  cMesh mMesh;
  bool mLoadImmediately;
  bool mAlphaBlend = true;
  uint32_t mFilterMode;
};
