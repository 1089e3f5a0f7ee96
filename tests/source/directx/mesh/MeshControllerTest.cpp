/*
 * Tests the base mesh controller's idle defaults, its per-name length and loop overrides, and
 * FindMotion. All three go through cOpenController, a counting controller whose using-declarations
 * make the protected override maps public for the assertions. The lookup test adds three motions
 * to the mesh at index 3 of the sample gscene. It holds that scene as "rooms" and binds an
 * instance to "rooms.morph", so FindMotion has a mesh to search.
 */
#include <gtest/gtest.h>

#include <memory>

#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "support/HeldScene.h"

namespace {

// The base's overrides by name, open to the test.
class cOpenController : public cCountingController {
 public:
  // Passes false for private vertices and gives it a fresh counter block that these tests never
  // read.
  explicit cOpenController(cMeshInstance& owner)
      : cCountingController(owner, false, std::make_shared<cCountingController::cCounts>()) {}
  using cMeshController::mLengthsByName;
  using cMeshController::mLoopsByName;
};

}  // namespace

TEST(MeshControllerTest, StartsIdleWithTheBaseAnswers) {
  cMeshInstance instance;
  cOpenController controller(instance);
  EXPECT_EQ(&controller.GetOwner(), &instance);
  EXPECT_FALSE(controller.IsPlaying());
  EXPECT_TRUE(controller.IsForward());
  EXPECT_EQ(controller.GetTime(), 0.0f);
  EXPECT_EQ(controller.GetCurrentLength(), 0.0f);
  EXPECT_EQ(controller.GetCurrentName(), "");
  EXPECT_EQ(controller.GetCurrentMotion().flags, 0u);
  // The call is qualified so that the base's NeedsPrivateVertices runs, not the counting override.
  EXPECT_FALSE(controller.cMeshController::NeedsPrivateVertices());
  EXPECT_FALSE(controller.IsTextureAnimation());
  EXPECT_FALSE(controller.IsChannelActive(0));
  EXPECT_EQ(controller.GetChannelLength(0), 0.0f);
  // The base returns a non-null matrix for any bone name. Its 16 floats, read contiguously from
  // _11, must equal those of a default-constructed D3DXMATRIX.
  const D3DXMATRIX* bone = controller.GetBoneMatrix("any");
  ASSERT_NE(bone, nullptr);
  const D3DXMATRIX identity;
  EXPECT_EQ(std::vector<float>(&bone->_11, &bone->_11 + 16),
            std::vector<float>(&identity._11, &identity._11 + 16));
  // A default-constructed instance has no mesh, so the lookup has nothing to search and fails.
  EXPECT_FALSE(controller.FindMotion("wave")) << "no mesh";
}

TEST(MeshControllerTest, OverridesByNameAreKeptAndTheLastWins) {
  cMeshInstance instance;
  cOpenController controller(instance);
  controller.SetLengthByName("wave", 4);
  // The second length for "wave" replaces the first, so the map keeps one entry at 3. The loop map
  // keeps both names and stores false as a real entry, not as a removal.
  controller.SetLengthByName("wave", 3);
  controller.SetLoopByName("wave", true);
  controller.SetLoopByName("turn", false);
  EXPECT_EQ(controller.mLengthsByName, (std::map<std::string, float>{{"wave", 3.0f}}));
  EXPECT_EQ(controller.mLoopsByName, (std::map<std::string, bool>{{"turn", false}, {"wave", true}}));
}

TEST(MeshControllerTest, FindMotionCopiesTheMeshsMotionOfExactlyThatName) {
  cGSceneWriter writer = SampleGScene();
  const uint32_t morph = 3;
  // The fields run name, first, an unchecked value, length, flags. "wave" appears twice, and the
  // cases expect the first one (first 0, length 1) to be the one found.
  writer.content.meshes[morph].motions = writer.Append<GSceneMotion>(
      writer.content.motions, {{writer.Name("wave"), 0, 1, 1, kGSceneMotionLoop},
                               {writer.Name("wave"), 0.5f, 1, 2, 0},
                               {writer.Name("rest"), 1, 1, 0.5f, kGSceneMotionStep}});
  cHeldScene held("rooms", writer.Write());
  cMeshInstance instance("rooms.morph");
  cOpenController controller(instance);
  struct {
    const char* name;
    bool found;
    float first, length;
  } cases[] = {
      {"wave", true, 0, 1}, {"rest", true, 1, 0.5f}, {"Wave", false, 1, 0.5f}, {"flip", false, 1, 0.5f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(controller.FindMotion(c.name), c.found);
    EXPECT_EQ(controller.GetCurrentMotion().first, c.first);
    EXPECT_EQ(controller.GetCurrentMotion().length, c.length);
  }
}
