#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/mesh/cSkinController.h"
#include "source/directx/shader/cDirectXShaderEffect.h"
#include "support/EffectFixtures.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/MathExpect.h"

namespace {

// "skin": the fixture's quad on a root bone and its tip, with the motions "bend" and "lift".
// "loose": the same, but its tip bone has no track and vertex 3 no influence.
std::string SkinScene() {
  cGSceneWriter writer;
  cGSceneContent& c = writer.content;
  AddGSceneSkinnedMesh(writer, "skin");
  const GSceneMesh& loose = c.meshes[AddGSceneSkinnedMesh(writer, "loose")];
  GSceneSkeleton& skeleton = c.skeletons[loose.animationIndex];
  skeleton.boneTracks.end -= 1;
  c.binds[skeleton.bindings.first + 1].influences.end -= 1;
  return writer.Write();
}

cMotionPlayRequest Request(const std::string& name, float fade = 0.3f) { return {1.0f, name, fade, fade, false}; }

D3DXVECTOR3 Position(cMeshInstance& instance, uint32_t vertex) {
  D3DXVECTOR3 position;
  const auto* bytes = static_cast<const uint8_t*>(instance.LockVertices());
  if (bytes != nullptr) std::memcpy(&position, bytes + vertex * 32, sizeof position);
  instance.UnlockVertices();
  return position;
}

class SkinControllerGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    scene = std::make_unique<cHeldScene>("rooms", SkinScene());
  }
  void TearDown() override { scene.reset(); }

  static cSkinController& Controller(cMeshInstance& instance) {
    return dynamic_cast<cSkinController&>(*instance.GetController());
  }

  std::unique_ptr<cHeldScene> scene;
};

}  // namespace

// Playing B with A's id fades A out while B fades in; both count, their shares summing to 1.
TEST_F(SkinControllerGlTest, PlayingAnotherMotionOfTheIdCrossFades) {
  cMeshInstance instance("rooms.skin");
  cSkinController& controller = Controller(instance);
  EXPECT_TRUE(controller.NeedsPrivateVertices() && controller.IsLooping());
  controller.Play(1, Request("bend"));
  controller.Update(0.3f);
  EXPECT_TRUE(controller.IsChannelActive(1));
  EXPECT_FALSE(controller.IsChannelActive(2));
  EXPECT_FLOAT_EQ(controller.GetChannelLength(1), 1.0f) << "without an override the key range takes 1 s";

  controller.Play(1, Request("lift"));
  controller.Update(0.1f);
  const std::vector<cSkinChannel*>& active = controller.GetActiveChannels();
  ASSERT_EQ(active.size(), 2u);
  EXPECT_EQ(active[0]->State(), cSkinChannel::kFadingOut);
  EXPECT_EQ(active[1]->State(), cSkinChannel::kFadingIn);
  const std::vector<float>& weights = controller.GetChannelWeights();
  ASSERT_EQ(weights.size(), 2u);
  EXPECT_GT(weights[0], weights[1]);
  EXPECT_GT(weights[1], 0.0f);
  EXPECT_FLOAT_EQ(std::accumulate(weights.begin(), weights.end(), 0.0f), 1.0f);

  controller.Update(0.3f);
  ASSERT_EQ(active.size(), 1u) << "the faded channel has left";
  EXPECT_EQ(active[0]->Motion().first, 1.0f) << "lift";
  EXPECT_EQ(controller.GetChannelWeights(), std::vector<float>{1.0f});

  // The active motion again: no restart, no new fade.
  const float time = active[0]->Time();
  controller.Play(1, Request("lift"));
  EXPECT_EQ(active.size(), 1u);
  EXPECT_EQ(active[0]->Time(), time);
  EXPECT_EQ(active[0]->State(), cSkinChannel::kPlaying);

  controller.Stop(1);
  controller.Update(0.3f);
  EXPECT_FALSE(controller.IsChannelActive(1));
  EXPECT_FALSE(controller.IsPlaying());
  EXPECT_EQ(controller.GetChannelLength(1), 0.0f);
}

// A fade of no time is how the render-target model plays: the weight is whole at once.
TEST_F(SkinControllerGlTest, ZeroFadesGiveTheWholeWeightAtOnce) {
  cMeshInstance instance("rooms.skin");
  cSkinController& controller = Controller(instance);
  controller.SetLengthByName("bend", 2.0f);
  controller.Play(1, Request("bend", 0));
  controller.Update(0);
  EXPECT_EQ(controller.GetChannelWeights(), std::vector<float>{1.0f});
  EXPECT_EQ(controller.GetActiveChannels()[0]->FadeWeight(), 1.0f);
  EXPECT_FLOAT_EQ(controller.GetChannelLength(1), 2.0f);
  for (const D3DXMATRIX& skin : controller.GetSkinMatrices()) {
    for (int i = 0; i < 16; ++i) EXPECT_FALSE(std::isnan((&skin._11)[i]));
  }
}

// Without an effect the positions are skinned on the CPU: Σ weight × position × skin matrix,
// with skin = binding offset × bone world.
TEST_F(SkinControllerGlTest, WithoutAnEffectThePrivateCopyIsSkinned) {
  cMeshInstance instance("rooms.skin");
  cSkinController& controller = Controller(instance);
  controller.Play(1, Request("bend", 0));
  controller.Update(0.5f);
  EXPECT_TRUE(controller.IsCpuSkinning());
  controller.BeforeDraw(nullptr);

  const std::vector<D3DXMATRIX>& skin = controller.GetSkinMatrices();
  ASSERT_EQ(skin.size(), 2u);
  const std::vector<cSkinBone>& bones = controller.GetBones();
  D3DXMATRIX tipSkin, tipOffset;
  tipOffset._42 = -1.0f;
  D3DXMatrixMultiply(&tipSkin, &tipOffset, &bones[0].Children()[0].World());
  ExpectMatrixNear(skin[1], tipSkin);
  ExpectMatrixNear(skin[0], bones[0].World());

  struct Case {
    uint32_t vertex;
    D3DXVECTOR3 rest;
    uint32_t matrix;
    float weight;
  } cases[] = {{0, {0, 0, 0}, 0, 1.0f}, {1, {1, 0, 0}, 0, 1.0f}, {2, {1, 1, 0}, 1, 1.0f}, {3, {0, 1, 0}, 1, 0.5f}};
  for (const Case& c : cases) {
    D3DXVECTOR4 moved;
    D3DXVec3Transform(&moved, &c.rest, &skin[c.matrix]);
    ExpectVectorNear(Position(instance, c.vertex), {c.weight * moved.x, c.weight * moved.y, c.weight * moved.z});
  }
  EXPECT_EQ(controller.GetBoneMatrix("skin_tip"), &skin[1]);
  ExpectMatrixNear(*controller.GetBoneMatrix("no such bone"), D3DXMATRIX());
}

// A bone no channel animates keeps its rest pose under its parent; a vertex without influences
// keeps the position copied at creation.
TEST_F(SkinControllerGlTest, UnanimatedBonesAndUninfluencedVerticesKeepTheirRest) {
  cMeshInstance instance("rooms.loose");
  cSkinController& controller = Controller(instance);
  controller.Play(1, Request("bend", 0));
  controller.Update(1.0f - 1e-4f);
  controller.BeforeDraw(nullptr);
  const cSkinBone& root = controller.GetBones()[0];
  D3DXMATRIX rest, expected;
  D3DXMatrixTranslation(&rest, 0, 1, 0);
  D3DXMatrixMultiply(&expected, &rest, &root.World());
  ExpectMatrixNear(root.Children()[0].World(), expected, 1e-4f);
  ExpectVectorNear(Position(instance, 3), {0, 1, 0});
}

// With an effect the matrices go to "g_Bones" and the instance draws the shared vertices again.
TEST_F(SkinControllerGlTest, WithAnEffectTheBonesGoToTheEffect) {
  const std::string text = EffectFixture("skinned");
  cMemoryStream bytes;
  bytes.Write(text.data(), static_cast<uint32_t>(text.size()));
  const std::unique_ptr<cDirectXShaderEffect> effect = cDirectXShaderEffect::Create(bytes);
  ASSERT_NE(effect, nullptr);

  cMeshInstance instance("rooms.skin");
  cSkinController& controller = Controller(instance);
  EXPECT_EQ(instance.GetVertexBuffer(), instance.GetPrivateVertices());
  controller.Play(1, Request("bend", 0));
  controller.Update(0.5f);
  controller.BeforeDraw(effect.get());
  EXPECT_EQ(instance.GetVertexBuffer(), &instance.GetMesh().owner->GetVertexBuffer(instance.GetMesh()->vertexStream));
  const std::vector<float> floats =
      effect->GetEffect().GetFloats(effect->GetParameterByName("g_Bones").Handle());
  ASSERT_EQ(floats.size(), 32u);
  EXPECT_EQ(std::memcmp(floats.data(), controller.GetSkinMatrices().data(), floats.size() * sizeof(float)), 0);
}

// A copy of the instance gets the pose and the skin matrices, and no channel plays in it.
TEST_F(SkinControllerGlTest, ACloneCopiesThePoseAndPlaysNothing) {
  cMeshInstance instance("rooms.skin");
  cSkinController& controller = Controller(instance);
  controller.Play(1, Request("bend", 0));
  controller.Update(0.5f);
  const cMeshInstance copy(instance);
  auto& clone = dynamic_cast<cSkinController&>(*copy.GetController());
  EXPECT_TRUE(clone.GetActiveChannels().empty());
  EXPECT_FALSE(clone.IsChannelActive(1));
  ExpectMatrixNear(clone.GetSkinMatrices()[1], controller.GetSkinMatrices()[1]);
  ExpectMatrixNear(clone.GetBones()[0].Children()[0].World(), controller.GetBones()[0].Children()[0].World());

  controller.Update(0.25f);
  EXPECT_NE(clone.GetSkinMatrices()[0]._12, controller.GetSkinMatrices()[0]._12) << "the copy's pose is its own";
  clone.Play(1, Request("lift", 0));
  EXPECT_TRUE(clone.IsChannelActive(1));
}
