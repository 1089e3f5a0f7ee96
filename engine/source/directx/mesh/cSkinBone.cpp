/*
 * Builds a bone tree from the scene's flat bone records and poses it. Motions add weighted
 * rotation, scale and translation into each bone's sums. UpdateWorld turns those sums, filled out
 * by the rest pose, into a world matrix that it hands down to the children. Each update needs
 * ResetPose first, then the Add calls and Touch, then UpdateWorld from the roots. One met array is
 * shared by the whole build, so each record becomes at most one bone across all the trees.
 */
#include "source/directx/mesh/cSkinBone.h"

#include <algorithm>

namespace {

// Below this a weight counts as none and the rest pose shows.
constexpr float kWeightThreshold = 0.0001f;

// The sum is already weighted, so only the rest value's leftover share is added: a value (4,0,0)
// at weight 0.5 sums to (2,0,0), and with rest (1,1,1) the result is (2.5,0.5,0.5).
D3DXVECTOR3 Blend(const D3DXVECTOR3& sum, const D3DXVECTOR3& rest, float weight) {
  if (!(weight > kWeightThreshold)) return rest;
  const float restShare = 1.0f - weight;
  return {sum.x + rest.x * restShare, sum.y + rest.y * restShare, sum.z + rest.z * restShare};
}

}  // namespace

std::vector<cSkinBone> cSkinBone::BuildTree(std::span<const GSceneBone> bones, GSceneRange roots) {
  std::vector<uint8_t> met(bones.size());
  std::vector<cSkinBone> tree;
  AddChildren(tree, bones, roots, met, 0);
  return tree;
}

void cSkinBone::AddChildren(std::vector<cSkinBone>& into, std::span<const GSceneBone> bones, GSceneRange range,
                            std::vector<uint8_t>& met, uint32_t depth) {
  // Roots are at depth 0; a range reached at kMaxDepth adds nothing, so deeper bones are absent.
  if (depth >= kMaxDepth) return;
  const uint32_t end = std::min<uint32_t>(range.end, static_cast<uint32_t>(bones.size()));
  for (uint32_t i = range.first; i < end; ++i) {
    if (met[i]) continue;
    met[i] = 1;
    into.emplace_back(bones[i]);
  }
  // Children are built once the vector stops growing, so no bone moves after it is made.
  for (cSkinBone& bone : into) BuildChildren(bone, bones, met, depth + 1);
}

void cSkinBone::BuildChildren(cSkinBone& bone, std::span<const GSceneBone> bones, std::vector<uint8_t>& met,
                              uint32_t depth) {
  if (bone.mChildren.empty()) AddChildren(bone.mChildren, bones, bone.mRecord.children, met, depth);
}

void cSkinBone::ResetPose() {
  Walk([](cSkinBone& bone) {
    bone.mScaleSum = {};
    bone.mTranslationSum = {};
    bone.mRotationSum = {0, 0, 0, 0};
    bone.mScaleWeight = bone.mTranslationWeight = bone.mRotationWeight = 0;
    bone.mTouched = false;
  });
}

void cSkinBone::AddRotation(const D3DXQUATERNION& rotation, float weight) {
  mRotationSum.x += rotation.x * weight;
  mRotationSum.y += rotation.y * weight;
  mRotationSum.z += rotation.z * weight;
  mRotationSum.w += rotation.w * weight;
  mRotationWeight += weight;
}

void cSkinBone::AddScale(const D3DXVECTOR3& scale, float weight) {
  mScaleSum.x += scale.x * weight;
  mScaleSum.y += scale.y * weight;
  mScaleSum.z += scale.z * weight;
  mScaleWeight += weight;
}

void cSkinBone::AddTranslation(const D3DXVECTOR3& translation, float weight) {
  mTranslationSum.x += translation.x * weight;
  mTranslationSum.y += translation.y * weight;
  mTranslationSum.z += translation.z * weight;
  mTranslationWeight += weight;
}

void cSkinBone::UpdateWorld(const D3DXMATRIX& parent, bool forced) {
  // An untouched bone keeps its last world matrix but still visits its children, since a touched
  // child must be rebuilt against that matrix.
  if (!forced && !mTouched) {
    for (cSkinBone& child : mChildren) child.UpdateWorld(mWorld, false);
    return;
  }
  D3DXQUATERNION rotation = mRecord.restRotation;
  // Slerp with t = 1 - weight runs from the sum towards the rest rotation: weight 1 gives the sum,
  // weight 0.25 lands three quarters of the way to rest.
  if (mRotationWeight > kWeightThreshold) {
    D3DXQuaternionSlerp(&rotation, &mRotationSum, &mRecord.restRotation, 1.0f - mRotationWeight);
  }
  D3DXMATRIX local;
  D3DXMatrixRotationQuaternion(&local, &rotation);
  const D3DXVECTOR3 scale = Blend(mScaleSum, mRecord.restScale, mScaleWeight);
  const float factors[3] = {scale.x, scale.y, scale.z};
  // Scaling row r scales local axis r before the rotation, as a scale matrix times the rotation
  // would in D3DX's row-vector order.
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) local.m[row][column] *= factors[row];
  }
  const D3DXVECTOR3 translation = Blend(mTranslationSum, mRecord.restTranslation, mTranslationWeight);
  local._41 = translation.x;
  local._42 = translation.y;
  local._43 = translation.z;
  D3DXMatrixMultiply(&mWorld, &local, &parent);
  mTouched = true;
  for (cSkinBone& child : mChildren) child.UpdateWorld(mWorld, true);
}

cSkinBone* cSkinBone::Find(uint32_t key) {
  if (mRecord.key == key) return this;
  for (cSkinBone& child : mChildren) {
    if (cSkinBone* found = child.Find(key)) return found;
  }
  return nullptr;
}
