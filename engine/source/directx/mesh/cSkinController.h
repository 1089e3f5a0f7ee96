#pragma once
// The controller of a skinned mesh: plays several of the mesh's motions at once as channels that
// fade in and out, blends their keys per bone, poses the bone tree and makes one skin matrix per
// bone binding. The matrices reach the picture through the mesh's effect ("g_Bones", skinning in
// the vertex shader) or, without an effect, by moving the vertex positions of the instance's
// private copy on the CPU.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "source/directx/mesh/SkinVertices.h"
#include "source/directx/mesh/cMeshController.h"
#include "source/directx/mesh/cSkinBone.h"
#include "source/directx/mesh/cSkinChannel.h"
#include "source/directx/shader/cEffectParameter.h"

class cSkinController : public cMeshController {
 public:
  explicit cSkinController(cMeshInstance& owner);

  bool NeedsPrivateVertices() const override { return true; }
  // Channels repeat their key range until they are stopped.
  bool IsLooping() const override { return true; }
  // An active channel of that id that has not finished.
  bool IsChannelActive(int32_t id) const override;
  // The longest duration among the active channels of that id; 0 when there is none.
  float GetChannelLength(int32_t id) const override;
  // The skin matrix of the first binding of that name; the identity when none has it.
  const D3DXMATRIX* GetBoneMatrix(const std::string& name) const override;

  void SetTime(float) override {}
  void Update(float dt) override;
  // Fades the other channels of the id out while the motion's channel fades in; a motion whose
  // channel is active already goes on as it was.
  void Play(int32_t id, const cMotionPlayRequest& request) override;
  void Resume(int32_t) override {}
  // Fades out the channels of the id.
  void Stop(int32_t id) override;
  void BeforeDraw(cDirectXShaderEffect* effect) override;
  // The same skeleton with a copy of the pose and the skin matrices, every channel idle.
  std::unique_ptr<cMeshController> Clone(cMeshInstance& owner) const override;

  const std::vector<D3DXMATRIX>& GetSkinMatrices() const { return mSkinMatrices; }
  const std::vector<cSkinBone>& GetBones() const { return mRoots; }
  // The channels playing, in the order they were started.
  const std::vector<cSkinChannel*>& GetActiveChannels() const { return mActive; }
  // The share of the blend each active channel had in the last update, in the same order.
  const std::vector<float>& GetChannelWeights() const { return mWeights; }
  bool IsCpuSkinning() const { return mCpuSkinning; }

 private:
  static constexpr size_t kActiveCapacity = 8;

  cSkinController(cMeshInstance& owner, const cSkinController& source);
  void IndexBonesByBinding();
  void MakeChannels();
  void BuildInfluences();
  void UpdateSkinMatrices();
  void SkinOnCpu();

  const cGSceneContent* mContent = nullptr;
  GSceneSkeleton mSkeleton;
  // The effect the matrices were last given to, and its "g_Bones".
  cDirectXShaderEffect* mEffect = nullptr;
  cEffectParameter mBones;
  std::vector<cSkinBone> mRoots;
  std::vector<D3DXMATRIX> mSkinMatrices;
  // Per binding: the bone that carries it, or null.
  std::vector<const cSkinBone*> mBoneByBinding;
  cSkinInfluences mInfluences;
  bool mCpuSkinning = false;
  std::map<std::string, std::unique_ptr<cSkinChannel>> mChannels;
  std::vector<cSkinChannel*> mActive;
  std::vector<float> mWeights;
};
