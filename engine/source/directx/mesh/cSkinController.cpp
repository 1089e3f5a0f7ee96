/*
 * Sets up a skinned mesh's controller from the scene content: a skeleton, a bone tree, one channel
 * per motion, a bone per binding and per-vertex influence lists. On each update the active
 * channels advance, finished ones drop out and the rest are sampled with their fade weights
 * normalised to sum to one. The trees are then posed and the skin matrices rebuilt. BeforeDraw
 * hands the matrices to the effect, or skins the private vertex copy on the CPU once an update has
 * found no effect. mChannels owns the channels by motion name, and mActive holds pointers into
 * them.
 */
#include "source/directx/mesh/cSkinController.h"

#include <algorithm>

#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/ControllerVertices.h"
#include "source/directx/mesh/MeshVertices.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/shader/cDirectXShaderEffect.h"

namespace {

// Below this the channels' weights count as none and the pose stays as it was.
constexpr float kWeightThreshold = 0.0001f;

}  // namespace

cSkinController::cSkinController(cMeshInstance& owner) : cMeshController(owner) {
  const cSceneRecord<GSceneMesh>& mesh = owner.GetMesh();
  if (!mesh) return;
  mContent = &mesh.owner->Content();
  // An out-of-range animation index leaves mSkeleton default-constructed.
  if (mesh->animationIndex < mContent->skeletons.size()) mSkeleton = mContent->skeletons[mesh->animationIndex];
  mRoots = cSkinBone::BuildTree(mContent->bones, mSkeleton.bones);
  IndexBonesByBinding();
  MakeChannels();
  mSkinMatrices.assign(mSkeleton.bindings.Count(), D3DXMATRIX());
  BuildInfluences();
  mActive.reserve(kActiveCapacity);
}

// The tree and matrices are copied, but the channels and the binding index are built afresh,
// because the source's entries point into the source's bones.
cSkinController::cSkinController(cMeshInstance& owner, const cSkinController& source)
    : cMeshController(owner),
      mContent(source.mContent),
      mSkeleton(source.mSkeleton),
      mRoots(source.mRoots),
      mSkinMatrices(source.mSkinMatrices) {
  IndexBonesByBinding();
  MakeChannels();
  BuildInfluences();
  mActive.reserve(kActiveCapacity);
  for (cSkinBone& root : mRoots) root.UpdateWorld(D3DXMATRIX(), true);
}

// A later bone of the same binding takes its place.
void cSkinController::IndexBonesByBinding() {
  // Bindings past the skeleton's count are ignored; a binding with no bone stays null, and
  // UpdateSkinMatrices skips it.
  mBoneByBinding.assign(mSkeleton.bindings.Count(), nullptr);
  for (cSkinBone& root : mRoots) {
    root.Walk([&](cSkinBone& bone) {
      if (bone.Record().binding < mBoneByBinding.size()) mBoneByBinding[bone.Record().binding] = &bone;
    });
  }
}

// One channel per motion of the mesh; a later motion of the same name takes its place.
void cSkinController::MakeChannels() {
  const cSceneRecord<GSceneMesh>& mesh = mOwner->GetMesh();
  if (!mesh) return;
  const std::span<const float> keyTimes =
      std::span<const float>(mContent->keyTimes).subspan(mesh->keyTimes.first, mesh->keyTimes.Count());
  for (uint32_t i = mesh->motions.first; i < mesh->motions.end; ++i) {
    const GSceneMotion& motion = mContent->motions[i];
    mChannels[std::string(mContent->Name(motion.name))] =
        std::make_unique<cSkinChannel>(motion, keyTimes, cSkinChannel::BindTracks(*mContent, mSkeleton, mRoots));
  }
}

void cSkinController::BuildInfluences() {
  const cSceneRecord<GSceneMesh>& mesh = mOwner->GetMesh();
  if (!mesh) return;
  // One list per mesh vertex; each influence keeps its weight and binding index i, which also
  // indexes mSkinMatrices. Influences naming a vertex past the mesh are dropped.
  mInfluences.assign(mesh->vertices.Count(), {});
  for (uint32_t i = 0; i < mSkeleton.bindings.Count(); ++i) {
    const GSceneRange influences = mContent->binds[mSkeleton.bindings.first + i].influences;
    for (uint32_t k = influences.first; k < influences.end; ++k) {
      const GSceneInfluence& influence = mContent->influences[k];
      if (influence.vertex < mInfluences.size()) mInfluences[influence.vertex].push_back({influence.weight, i});
    }
  }
}

bool cSkinController::IsChannelActive(int32_t id) const {
  return std::any_of(mActive.begin(), mActive.end(), [&](const cSkinChannel* channel) {
    return channel->Id() == id && channel->State() != cSkinChannel::kFinished;
  });
}

float cSkinController::GetChannelLength(int32_t id) const {
  float length = 0;
  for (const cSkinChannel* channel : mActive) {
    // Play fades out older channels of the id while the new one starts, so several may share it;
    // hence the maximum.
    if (channel->Id() == id) length = std::max(length, channel->Duration());
  }
  return length;
}

const D3DXMATRIX* cSkinController::GetBoneMatrix(const std::string& name) const {
  for (uint32_t i = 0; i < mSkinMatrices.size(); ++i) {
    if (mContent->Name(mContent->binds[mSkeleton.bindings.first + i].name) == name) return &mSkinMatrices[i];
  }
  return cMeshController::GetBoneMatrix(name);
}

void cSkinController::Play(int32_t id, const cMotionPlayRequest& request) {
  const auto found = mChannels.find(request.name);
  if (found == mChannels.end()) return;
  cSkinChannel* channel = found->second.get();
  // An active channel is left alone even while it fades out, and Stop is not called, so the id's
  // other channels keep playing.
  if (std::find(mActive.begin(), mActive.end(), channel) != mActive.end()) return;
  // Stop runs before the new channel is pushed, so only the older channels of the id fade.
  Stop(id);
  mPlaying = true;
  channel->Start(id, request.weight, request.fadeInTime, request.fadeOutTime, request.loop,
                 OverrideOr(mLengthsByName, request.name, 1.0f));
  mActive.push_back(channel);
}

void cSkinController::Stop(int32_t id) {
  for (cSkinChannel* channel : mActive) {
    if (channel->Id() == id) channel->FadeOut();
  }
}

void cSkinController::Update(float dt) {
  RestoreLostPrivateVertices(*mOwner);
  // With nothing active, the pose, matrices and last weights stay as they were.
  if (mActive.empty()) return;
  for (cSkinBone& root : mRoots) root.ResetPose();
  float total = 0;
  // Advance, drop and sum in one pass: with fade weights 0.6 and 0.2, total is 0.8 and the shares
  // become 0.75 and 0.25.
  std::erase_if(mActive, [&](cSkinChannel* channel) {
    channel->Advance(dt);
    if (channel->State() == cSkinChannel::kFinished) return true;
    total += channel->FadeWeight();
    return false;
  });
  mPlaying = !mActive.empty();
  mWeights.clear();
  // With a total at or below the threshold the sums are cleared but nothing is sampled or rebuilt,
  // so the previous worlds and matrices stay.
  if (!mPlaying || !(total > kWeightThreshold)) return;
  for (cSkinChannel* channel : mActive) {
    mWeights.push_back(channel->FadeWeight() / total);
    channel->Sample(mWeights.back());
  }
  // Forced, so every bone is rebuilt and marked touched, untouched bones taking their rest pose,
  // and every bound matrix is renewed.
  for (cSkinBone& root : mRoots) root.UpdateWorld(D3DXMATRIX(), true);
  UpdateSkinMatrices();
  // CPU skinning turns on the first time an update finds no effect and is never turned off.
  if (mOwner->GetEffect() == nullptr) mCpuSkinning = true;
  mOwner->MarkChanged(cMeshInstance::kChangedPositions);
}

void cSkinController::UpdateSkinMatrices() {
  for (uint32_t i = 0; i < mSkinMatrices.size(); ++i) {
    const cSkinBone* bone = mBoneByBinding[i];
    if (bone == nullptr || !bone->IsTouched()) continue;
    // Offset first, then the bone's world, in D3DX's row-vector order.
    D3DXMatrixMultiply(&mSkinMatrices[i], &mContent->binds[mSkeleton.bindings.first + i].offset, &bone->World());
  }
}

void cSkinController::BeforeDraw(cDirectXShaderEffect* effect) {
  if (mCpuSkinning) SkinOnCpu();
  if (effect == nullptr) return;
  // The parameter is looked up only when the effect changes; the first effect seen also moves the
  // instance onto the shared vertices.
  if (effect != mEffect) {
    if (mEffect == nullptr) mOwner->UseSharedVertices();
    mEffect = effect;
    mBones = effect->GetParameterByName("g_Bones");
  }
  mBones.SetMatrixArray(mSkinMatrices.data(), static_cast<uint32_t>(mSkinMatrices.size()));
}

// The mesh's own positions, moved by the skin matrices, into the private copy.
void cSkinController::SkinOnCpu() {
  const cSceneRecord<GSceneMesh>& mesh = mOwner->GetMesh();
  cDirectXVertexBuffer* target = mOwner->GetPrivateVertices();
  if (!mesh || target == nullptr) return;
  const uint32_t stride = target->GetStride();
  // Both buffers are read with one stride, so a mismatch skips skinning and leaves the private
  // copy as it was.
  if (GetMeshVertexBuffer(mesh)->GetStride() != stride) return;
  auto* source = static_cast<const uint8_t*>(LockMeshVertices(mesh));
  if (source == nullptr) return;
  if (auto* bytes = static_cast<uint8_t*>(target->Lock(0, 0))) {
    // Only as many source vertices as both buffers hold are read, while the target span covers the
    // whole private buffer.
    const size_t count = std::min(target->GetCount(), mesh->vertices.Count());
    SkinPositions({bytes, size_t{target->GetCount()} * stride}, {source, count * stride}, stride, mInfluences,
                  mSkinMatrices);
    target->Unlock();
  }
  UnlockMeshVertices(mesh);
}

std::unique_ptr<cMeshController> cSkinController::Clone(cMeshInstance& owner) const {
  return std::unique_ptr<cMeshController>(new cSkinController(owner, *this));
}
