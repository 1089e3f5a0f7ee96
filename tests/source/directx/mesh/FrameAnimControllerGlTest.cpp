/*
 * Drives cFrameAnimController, the controller of a flip-book mesh, through Play, SetTime,
 * SetForward, Update, Stop and Resume. It checks the frame, the play state, the time and the
 * texture offset of the mesh's first subset. Each test takes an instance of "rooms.frames" from a
 * scene that the fixture writes and holds for the test's length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "fixtures/GSceneWriter.h"
#include "source/directx/mesh/cFrameAnimController.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"

namespace {

// The flip-book quad: a grid of 4 columns of 0.25 x 0.5 cells holding 8 frames. Its motions:
// "flip" (frames 0 to 7 in 1 s), "flip_loop" (the same, looping), "past" (frames 0 to 8, one
// past the grid) and "still" (frames 2 to 7, no length).
std::string FrameScene() {
  cGSceneWriter writer;
  cGSceneContent& c = writer.content;
  const uint32_t frames = AddGSceneFrameGridMesh(writer, "frames");
  // Moves the mesh's motion range to end after the three motions appended here, so the instance
  // can play them by name.
  c.meshes[frames].motions.end = writer
                                     .Append<GSceneMotion>(c.motions, {{writer.Name("flip_loop"), 0, 7, 1, kGSceneMotionLoop},
                                                                       {writer.Name("past"), 0, 8, 1, 0},
                                                                       {writer.Name("still"), 2, 7, 0, 0}})
                                     .end;
  return writer.Write();
}

// Every play in these tests goes through this request; only the motion name varies.
cMotionPlayRequest Request(const std::string& name) { return {1.0f, name, 0.3f, 0.3f, false}; }

class FrameAnimControllerGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    // The device must exist before the scene is held. TearDown releases the scene.
    scene = std::make_unique<cHeldScene>("rooms", FrameScene());
  }
  void TearDown() override { scene.reset(); }

  std::unique_ptr<cHeldScene> scene;
};

}  // namespace

// The frame is the rounded point of the motion, kept inside the grid; its cell becomes the
// texture offset of every layer.
TEST_F(FrameAnimControllerGlTest, TheFrameFollowsTimeAndMovesTheTextureOffset) {
  enum class eStep { kUpdate, kSetTime, kBackward };
  struct Case {
    const char* motion;
    eStep step;
    float seconds;
    int32_t frame;
    float u, v;
    bool playing;
  } cases[] = {
      {"flip", eStep::kUpdate, 0.5f, 4, 0, 0.5f, true},       {"flip", eStep::kUpdate, 0.45f, 3, 0.75f, 0, true},
      {"flip", eStep::kSetTime, 0.45f, 3, 0.75f, 0, true},    {"flip", eStep::kSetTime, 5.0f / 7, 5, 0.25f, 0.5f, true},
      {"flip", eStep::kUpdate, 3.0f, 7, 0.75f, 0.5f, false},  {"past", eStep::kUpdate, 3.0f, 7, 0.75f, 0.5f, false},
      {"past", eStep::kSetTime, 1.0f, 7, 0.75f, 0.5f, true},  {"still", eStep::kUpdate, 0.5f, 2, 0.5f, 0, false},
      {"still", eStep::kSetTime, 0.5f, 2, 0.5f, 0, true},     {"flip", eStep::kBackward, 0.5f, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.motion) + " by " + std::to_string(c.seconds));
    cMeshInstance instance("rooms.frames");
    // The reference cast throws std::bad_cast if the instance's controller is of another kind.
    auto& controller = dynamic_cast<cFrameAnimController&>(*instance.GetController());
    instance.GetSubsets()[0].SetTexture(0, nullptr);
    controller.Play(0, Request(c.motion));
    // SetTime cases never call Update. The backward case turns the direction before its Update.
    if (c.step == eStep::kSetTime) controller.SetTime(c.seconds);
    if (c.step == eStep::kBackward) controller.SetForward(false);
    if (c.step != eStep::kSetTime) controller.Update(c.seconds);
    EXPECT_EQ(controller.GetFrame(), c.frame);
    EXPECT_EQ(controller.IsPlaying(), c.playing);
    const D3DXVECTOR2 offset = instance.GetSubsets()[0].GetTextureOffset();
    EXPECT_FLOAT_EQ(offset.x, c.u);
    EXPECT_FLOAT_EQ(offset.y, c.v);
  }
}

TEST_F(FrameAnimControllerGlTest, BackwardsALoopingMotionWrapsFromItsEnd) {
  cMeshInstance instance("rooms.frames");
  cMeshController& controller = *instance.GetController();
  // The controller moves the texture offset and not the vertices, so the instance keeps no private
  // vertex copy.
  EXPECT_FALSE(controller.NeedsPrivateVertices());
  EXPECT_EQ(instance.GetPrivateVertices(), nullptr);
  controller.Play(0, Request("flip_loop"));
  controller.Update(0.2f);
  controller.SetForward(false);
  controller.Update(0.5f);
  // 0.2 - 0.5 = -0.3 lies before the start of a looping motion 1 s long, so the time wraps to 1 -
  // 0.3 = 0.7 and the motion keeps playing.
  EXPECT_NEAR(controller.GetTime(), 1.0f - 0.3f, 1e-6f);
  EXPECT_TRUE(controller.IsPlaying());
}

// A motion that plays already starts again, forward; a copy of the instance starts idle.
TEST_F(FrameAnimControllerGlTest, PlayingAgainRestartsAndCopiesStartIdle) {
  cMeshInstance instance("rooms.frames");
  auto& controller = dynamic_cast<cFrameAnimController&>(*instance.GetController());
  controller.Play(0, Request("flip_loop"));
  controller.SetForward(false);
  controller.Update(0.4f);
  // Playing the same motion again resets the time and the frame to 0 and turns the direction
  // forward, undoing the backward update.
  controller.Play(0, Request("flip_loop"));
  EXPECT_EQ(controller.GetTime(), 0.0f);
  EXPECT_EQ(controller.GetFrame(), 0);
  EXPECT_TRUE(controller.IsForward());

  controller.Stop(0);
  EXPECT_FALSE(controller.IsPlaying());
  controller.Resume(0);
  EXPECT_TRUE(controller.IsPlaying());

  // The copy keeps a controller of the same kind but does not carry over the original's playing
  // state.
  const cMeshInstance copy(instance);
  ASSERT_NE(dynamic_cast<cFrameAnimController*>(copy.GetController()), nullptr);
  EXPECT_FALSE(copy.GetController()->IsPlaying());
}
