#pragma once
// One bone of a skinned mesh's skeleton: its rest pose from the file, its children, the world
// matrix of its current pose, and the weighted sums that the playing motions add to it in one
// update before the world matrix is made from them.

#include <cstdint>
#include <span>
#include <vector>

#include "source/directx/GSceneFormat.h"

class cSkinBone {
 public:
  // A bone tree deeper than this is not a skeleton: its deeper bones are left out, so that
  // nothing walks it deeper than the stack allows.
  static constexpr uint32_t kMaxDepth = 256;

  // The trees of the root range, children from each bone's children range. A bone met a second
  // time (a cycle or a shared child) is left out there, so the tree stays finite.
  static std::vector<cSkinBone> BuildTree(std::span<const GSceneBone> bones, GSceneRange roots);

  explicit cSkinBone(const GSceneBone& record) : mRecord(record) {}

  // Clears the sums, weights and touched mark of the bone and its subtree.
  void ResetPose();
  // Adds one motion's sampled values with their weights.
  void AddRotation(const D3DXQUATERNION& rotation, float weight);
  void AddScale(const D3DXVECTOR3& scale, float weight);
  void AddTranslation(const D3DXVECTOR3& translation, float weight);
  void Touch() { mTouched = true; }

  // Makes the world matrix from the sums (the rest pose filling what the weights leave) times
  // the parent's, when forced or touched; the children follow, forced when this bone changed.
  void UpdateWorld(const D3DXMATRIX& parent, bool forced);

  // The bone of that key in this subtree, a bone before its children; null when none.
  cSkinBone* Find(uint32_t key);

  // Calls visit (bone) for the bone and its subtree, a bone before its children.
  template <class Visit>
  void Walk(Visit&& visit) {
    visit(*this);
    for (cSkinBone& child : mChildren) child.Walk(visit);
  }

  const GSceneBone& Record() const { return mRecord; }
  const std::vector<cSkinBone>& Children() const { return mChildren; }
  const D3DXMATRIX& World() const { return mWorld; }
  bool IsTouched() const { return mTouched; }

 private:
  static void BuildChildren(cSkinBone& bone, std::span<const GSceneBone> bones, std::vector<uint8_t>& met,
                            uint32_t depth);
  static void AddChildren(std::vector<cSkinBone>& into, std::span<const GSceneBone> bones, GSceneRange range,
                          std::vector<uint8_t>& met, uint32_t depth);

  GSceneBone mRecord;
  std::vector<cSkinBone> mChildren;
  D3DXMATRIX mWorld;
  D3DXVECTOR3 mScaleSum, mTranslationSum;
  D3DXQUATERNION mRotationSum{0, 0, 0, 0};
  float mScaleWeight = 0, mTranslationWeight = 0, mRotationWeight = 0;
  bool mTouched = false;
};
