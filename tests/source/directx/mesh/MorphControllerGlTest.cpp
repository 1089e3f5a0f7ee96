#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/mesh/MeshVertices.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/mesh/cMorphController.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"

namespace {

// The morph quad moves its positions from z 0 (key time 0) to z 1 (key time 1). Its motions:
// "wave" (looping, 1 s), "slow" (2 s), "slow_loop" (looping, 2 s), "step" (stepped, 1 s), "still"
// (no length) and "late" (starting after every key). "colour" morphs a colour channel; "flat"
// has two keys of one time.
std::string MorphScene() {
  cGSceneWriter writer;
  cGSceneContent& c = writer.content;
  const uint32_t morph = AddGSceneMorphMesh(writer, "morph");
  c.meshes[morph].motions.end = writer
                                    .Append<GSceneMotion>(c.motions, {{writer.Name("slow"), 0, 1, 2, 0},
                                                                      {writer.Name("slow_loop"), 0, 1, 2, kGSceneMotionLoop},
                                                                      {writer.Name("step"), 0, 1, 1, kGSceneMotionStep},
                                                                      {writer.Name("still"), 0, 1, 0, 0},
                                                                      {writer.Name("late"), 5, 6, 1, 0}})
                                    .end;
  const uint32_t colour = AddGSceneMorphMesh(writer, "colour");
  c.morphChannels[c.morphSets[c.meshes[colour].animationIndex].channels.first].component = kGSceneColourChannel;
  const uint32_t flat = AddGSceneMorphMesh(writer, "flat");
  c.keyTimes[c.meshes[flat].keyTimes.first + 1] = 0.0f;
  return writer.Write();
}

cMotionPlayRequest Request(const std::string& name) { return {1.0f, name, 0.3f, 0.3f, false}; }

class MorphControllerGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    scene = std::make_unique<cHeldScene>("rooms", MorphScene());
  }
  void TearDown() override { scene.reset(); }

  static cMorphController& Controller(cMeshInstance& instance) {
    return dynamic_cast<cMorphController&>(*instance.GetController());
  }
  // The z of a vertex as the instance would draw it.
  static float DrawnZ(cMeshInstance& instance, uint32_t vertex) {
    instance.GetController()->BeforeDraw(nullptr);
    const auto* bytes = static_cast<const uint8_t*>(instance.LockVertices());
    float z = NAN;
    if (bytes != nullptr) std::memcpy(&z, bytes + vertex * 32 + 8, sizeof z);
    instance.UnlockVertices();
    return z;
  }

  std::unique_ptr<cHeldScene> scene;
};

}  // namespace

TEST_F(MorphControllerGlTest, TheMeshGetsAMorphControllerAndAPrivateCopy) {
  cMeshInstance instance("rooms.morph");
  ASSERT_NE(dynamic_cast<cMorphController*>(instance.GetController()), nullptr);
  EXPECT_NE(instance.GetPrivateVertices(), nullptr);
  EXPECT_FALSE(instance.GetController()->IsPlaying());
}

// A looping motion wraps round; any other stops at its end with the last key's pose; a motion
// without length stays at its first key; the step flag shows the nearer key.
TEST_F(MorphControllerGlTest, MotionsRunToTheirEndOrRoundAgain) {
  struct Case {
    const char* motion;
    float seconds;
    float time;
    bool playing;
    float z;
  } cases[] = {
      {"slow_loop", 2.5f, 0.5f, true, 0.25f}, {"slow", 2.5f, 2.0f, false, 1.0f}, {"slow", 1.0f, 1.0f, true, 0.5f},
      {"step", 0.4f, 0.4f, true, 0.0f},       {"step", 0.6f, 0.6f, true, 1.0f}, {"still", 0.5f, 0.0f, false, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.motion) + " for " + std::to_string(c.seconds));
    cMeshInstance instance("rooms.morph");
    cMorphController& controller = Controller(instance);
    controller.Play(0, Request(c.motion));
    controller.Update(c.seconds);
    EXPECT_FLOAT_EQ(controller.GetTime(), c.time);
    EXPECT_EQ(controller.IsPlaying(), c.playing);
    EXPECT_FLOAT_EQ(DrawnZ(instance, 2), c.z);
  }
}

// Playing the looping motion that plays already keeps its time; any other restarts. A copy of
// the instance starts idle.
TEST_F(MorphControllerGlTest, PlayingAgainRestartsOnlyWhatDoesNotLoop) {
  for (const char* motion : {"wave", "slow"}) {
    cMeshInstance instance("rooms.morph");
    cMorphController& controller = Controller(instance);
    controller.Play(0, Request(motion));
    controller.Update(0.3f);
    controller.Play(0, Request(motion));
    EXPECT_FLOAT_EQ(controller.GetTime(), std::string(motion) == "wave" ? 0.3f : 0.0f) << motion;

    const cMeshInstance copy(instance);
    ASSERT_NE(dynamic_cast<cMorphController*>(copy.GetController()), nullptr);
    EXPECT_FALSE(copy.GetController()->IsPlaying());
    EXPECT_TRUE(copy.GetController()->GetCurrentName().empty());
  }
  cMeshInstance instance("rooms.morph");
  Controller(instance).Play(0, Request("wave"));
  Controller(instance).Play(0, Request("no such motion"));
  EXPECT_EQ(Controller(instance).GetCurrentName(), "wave");
}

TEST_F(MorphControllerGlTest, LengthAndLoopOverridesHoldForEveryLaterPlay) {
  cMeshInstance instance("rooms.morph");
  cMorphController& controller = Controller(instance);
  controller.SetLengthByName("slow", 4);
  controller.Play(0, Request("slow"));
  EXPECT_FLOAT_EQ(controller.GetCurrentLength(), 4.0f);
  controller.Update(2);
  EXPECT_FLOAT_EQ(DrawnZ(instance, 0), 0.5f);

  controller.Play(0, Request("wave"));
  controller.SetLoopByName("slow", true);
  controller.Play(0, Request("slow"));
  EXPECT_FLOAT_EQ(controller.GetCurrentLength(), 4.0f);
  EXPECT_TRUE(controller.IsLooping());
  controller.Update(5);
  EXPECT_FLOAT_EQ(controller.GetTime(), 1.0f);
  EXPECT_TRUE(controller.IsPlaying());

  controller.SetLoopByName("slow", false);
  EXPECT_FALSE(controller.IsLooping()) << "the current motion takes the override at once";
}

TEST_F(MorphControllerGlTest, ColourChannelsAreNotWritten) {
  cMeshInstance instance("rooms.colour");
  Controller(instance).Play(0, Request("wave"));
  Controller(instance).Update(0.5f);
  instance.GetController()->BeforeDraw(nullptr);
  const auto* drawn = static_cast<const uint8_t*>(instance.LockVertices());
  ASSERT_NE(drawn, nullptr);
  const std::vector<uint8_t> copy(drawn, drawn + 4 * 32);
  instance.UnlockVertices();
  const auto* shared = static_cast<const uint8_t*>(LockMeshVertices(instance.GetMesh()));
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(std::memcmp(copy.data(), shared, copy.size()), 0);
  UnlockMeshVertices(instance.GetMesh());
}

// A device reset empties the private copy; the next update fills it again and rewrites the pose
// even while stopped, without moving the motion on.
TEST_F(MorphControllerGlTest, AResetThatLostThePrivateVerticesIsRepaired) {
  cMeshInstance instance("rooms.morph");
  cMorphController& controller = Controller(instance);
  controller.Play(0, Request("slow"));
  controller.Update(1.0f);
  controller.Stop(0);
  EXPECT_FLOAT_EQ(DrawnZ(instance, 1), 0.5f);

  cDirectXVertexBuffer& copy = *instance.GetPrivateVertices();
  copy.OnLostDevice();
  copy.OnResetDevice();
  ASSERT_TRUE(copy.IsContentsLost());
  controller.Update(0.25f);
  EXPECT_FALSE(copy.IsContentsLost());
  EXPECT_FLOAT_EQ(controller.GetTime(), 1.0f);
  EXPECT_FALSE(controller.IsPlaying());
  EXPECT_FLOAT_EQ(DrawnZ(instance, 1), 0.5f);
  const auto* bytes = static_cast<const uint8_t*>(instance.LockVertices());
  float u = NAN;
  std::memcpy(&u, bytes + 1 * 32 + 24, sizeof u);
  instance.UnlockVertices();
  EXPECT_FLOAT_EQ(u, 1.0f) << "the components no key writes are back too";
}

// Two keys of one time give the later key, not a division by zero; a motion with no keys writes
// no pose and cannot be resumed.
TEST_F(MorphControllerGlTest, EqualKeyTimesAndMotionsWithoutKeysGiveNumbers) {
  cMeshInstance flat("rooms.flat");
  Controller(flat).Play(0, Request("wave"));
  Controller(flat).Update(0.5f);
  EXPECT_FLOAT_EQ(DrawnZ(flat, 0), 1.0f);

  cMeshInstance late("rooms.morph");
  cMorphController& controller = Controller(late);
  controller.Play(0, Request("late"));
  controller.Update(0.5f);
  EXPECT_FLOAT_EQ(DrawnZ(late, 2), 0.0f);
  controller.Stop(0);
  controller.Resume(0);
  EXPECT_FALSE(controller.IsPlaying());
}
