/*
 * Tests cSkinBone trees built from scene bone records. BuildTree turns each record's child range
 * into nested bones, Find looks a bone up by key, and UpdateWorld composes each bone's pose with
 * its parent's world down the tree. Damaged records (cycles, shared children, ranges past the
 * array, chains deeper than kMaxDepth) are checked only by how many bones a walk reaches. The pose
 * test follows the order ResetPose, the weighted Add calls, then UpdateWorld.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/directx/mesh/cSkinBone.h"
#include "support/MathExpect.h"

namespace {

// Counts every bone Walk reaches from each root, so a bone that BuildTree left out is not counted.
size_t CountBones(std::vector<cSkinBone>& tree) {
  size_t count = 0;
  for (cSkinBone& root : tree) root.Walk([&](cSkinBone&) { ++count; });
  return count;
}

// Sets restScale to one; every other rest field keeps its GSceneBone default.
GSceneBone Bone(uint32_t key, GSceneRange children) {
  GSceneBone bone;
  bone.key = key;
  bone.restScale = {1, 1, 1};
  bone.children = children;
  return bone;
}

D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX m;
  D3DXMatrixTranslation(&m, x, y, z);
  return m;
}

}  // namespace

TEST(SkinBoneTest, TheTreeFollowsTheChildRangesAndPlacesTheRestPose) {
  cGSceneWriter writer;
  AddGSceneSkinnedMesh(writer, "skin");
  const GSceneSkeleton& skeleton = writer.content.skeletons[0];
  std::vector<cSkinBone> tree = cSkinBone::BuildTree(writer.content.bones, skeleton.bones);
  ASSERT_EQ(tree.size(), 1u);
  ASSERT_EQ(tree[0].Children().size(), 1u);
  // Find returns the address of the child inside Children(), not a copy; an unknown key such as 9
  // gives nullptr.
  EXPECT_EQ(tree[0].Find(2), &tree[0].Children()[0]);
  EXPECT_EQ(tree[0].Find(9), nullptr);

  tree[0].ResetPose();
  tree[0].UpdateWorld(Translation(5, 0, 0), true);
  ExpectMatrixNear(tree[0].World(), Translation(5, 0, 0));
  // The tip's rest translation (0, 1, 0) under the root's (5, 0, 0) gives (5, 1, 0).
  ExpectMatrixNear(tree[0].Children()[0].World(), Translation(5, 1, 0));
  EXPECT_TRUE(tree[0].Children()[0].IsTouched());
}

// A bone reached twice (a cycle, a shared child) is left out the second time; ranges past the
// array and trees deeper than a skeleton can be end early; nothing walks forever.
TEST(SkinBoneTest, CyclesSharedChildrenAndEndlessDepthEndTheTree) {
  std::vector<GSceneBone> chain;
  // Bone i's child range {i + 1, i + 2} names the next bone, so the chain is twice kMaxDepth long;
  // the expected count of kMaxDepth shows where the tree ends.
  for (uint32_t i = 0; i < 2 * cSkinBone::kMaxDepth; ++i) chain.push_back(Bone(i, {i + 1, i + 2}));
  chain.back().children = {};
  struct Case {
    const char* what;
    std::vector<GSceneBone> bones;
    GSceneRange roots;
    size_t count;
  } cases[] = {
      {"cycle", {Bone(0, {1, 2}), Bone(1, {0, 1})}, {0, 1}, 2},
      {"self", {Bone(0, {0, 1})}, {0, 1}, 1},
      {"shared child", {Bone(0, {2, 3}), Bone(1, {2, 3}), Bone(2, {})}, {0, 2}, 3},
      {"range past the array", {Bone(0, {1, 9})}, {0, 4}, 1},
      {"deep chain", chain, {0, 1}, cSkinBone::kMaxDepth},
  };
  for (Case& c : cases) {
    std::vector<cSkinBone> tree = cSkinBone::BuildTree(c.bones, c.roots);
    EXPECT_EQ(CountBones(tree), c.count) << c.what;
    // Must return for every case, which shows no tree built from these records loops forever.
    for (cSkinBone& root : tree) root.UpdateWorld(D3DXMATRIX(), true);
  }
}

// The weighted sums fill in what their weights cover; the rest pose fills the remainder.
TEST(SkinBoneTest, PoseSumsBlendWithTheRestPoseByTheirWeights) {
  GSceneBone record = Bone(1, {});
  record.restTranslation = {0, 2, 0};
  record.restScale = {1, 1, 1};
  cSkinBone bone(record);
  bone.ResetPose();
  bone.AddTranslation({4, 0, 0}, 0.5f);  // half (4, 0, 0), half the rest (0, 2, 0)
  bone.AddScale({3, 3, 3}, 1.0f);
  bone.AddRotation({0, 0, 0.7071068f, 0.7071068f}, 1.0f);
  bone.Touch();
  bone.UpdateWorld(D3DXMATRIX(), false);
  D3DXMATRIX expected;
  D3DXMatrixRotationZ(&expected, 3.14159265f / 2);
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) expected.m[row][column] *= 3;
  }
  // The translation comes from the 0.5 weight: half of (4, 0, 0) plus half of the rest (0, 2, 0)
  // is (2, 1, 0).
  expected._41 = 2;
  expected._42 = 1;
  ExpectMatrixNear(bone.World(), expected);

  bone.ResetPose();
  bone.AddTranslation({9, 9, 9}, 0.00005f);  // below the threshold: the rest pose
  bone.UpdateWorld(D3DXMATRIX(), true);
  ExpectMatrixNear(bone.World(), Translation(0, 2, 0));
}
