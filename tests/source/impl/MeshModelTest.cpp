/*
 * Checks, without a device, how a mesh model turns an object's texts into mesh bindings, filter
 * and blend settings, collision and bounds. It also checks how the model's animation calls reach a
 * mesh controller. The fixture gives the object the model in its constructor, but each test
 * attaches it, which installs the texts as properties. A recording controller can be put on the
 * bound mesh instance so the calls the model makes show up as strings.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/directx/mesh/MeshFixtures.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"
#include "support/HeldScene.h"
#include "support/ObjectProbes.h"

namespace {

// Writes down what the model asks of it; plays any name with a length of 2 s.
class cRecordingController : public cMeshController {
 public:
  explicit cRecordingController(cMeshInstance& owner) : cMeshController(owner) {}

  bool IsLooping() const override { return looping; }
  // Times are written in hundredths, truncated: 0.1 s gives "time 10".
  void SetTime(float seconds) override { calls.push_back("time " + std::to_string(int(seconds * 100))); }
  void Update(float dt) override { calls.push_back("update " + std::to_string(int(dt * 100))); }
  void Play(int32_t id, const cMotionPlayRequest& request) override {
    calls.push_back("play " + std::to_string(id) + " " + request.name);
    lastRequest = request;
    mCurrentName = request.name;
    // Every play gets a length of 2 s. The model reports this through GetLength and uses it to
    // turn fractions into times.
    mCurrentLength = 2;
    mPlaying = true;
  }
  void SetLoopByName(const std::string& name, bool loop) override {
    calls.push_back("loop " + name + (loop ? " on" : " off"));
  }
  void Resume(int32_t id) override {
    calls.push_back("resume " + std::to_string(id));
    mPlaying = true;
  }
  void Stop(int32_t id) override {
    calls.push_back("stop " + std::to_string(id));
    mPlaying = false;
  }
  void SetLengthByName(const std::string& name, float seconds) override {
    calls.push_back("length " + name + " " + std::to_string(int(seconds)));
  }
  void BeforeDraw(cDirectXShaderEffect*) override {}
  std::unique_ptr<cMeshController> Clone(cMeshInstance& owner) const override {
    // A clone starts with no calls, looping flag or last request of its own.
    return std::make_unique<cRecordingController>(owner);
  }

  bool looping = false;
  cMotionPlayRequest lastRequest;
  std::vector<std::string> calls;
};

// An object drawn through a mesh model, with the meshes of MeshTestScene as "res".
class MeshModelTest : public cSceneObjectTest {
 protected:
  MeshModelTest() { object.SetModel(&model); }

  cRecordingController& InstallController() {
    // The reference is taken before ownership moves into the mesh instance, which then keeps the
    // controller alive.
    auto controller = std::make_unique<cRecordingController>(*model.GetMeshInstance());
    cRecordingController& installed = *controller;
    model.GetMeshInstance()->SetController(std::move(controller));
    return installed;
  }
  // An inverted box, with min above max, counts as empty.
  static bool IsEmpty(const cAABB& box) { return box.min.x > box.max.x; }

  // Declared first, so "res" names resolve for the object and model built after it.
  cHeldScene held{"res", MeshTestScene()};
  cGameObject object{"object", nullptr};
  cMeshModel model{false};
};

}  // namespace

// Texts the object held before the model was attached reach the model in the order the
// properties are installed: the mesh is bound before "intensive", which binding would clear.
TEST_F(MeshModelTest, AttachInstallsThePropertiesInOrderAndPointsTheCollisionAtTheMesh) {
  object.SetString("intensive", "true");
  object.SetString("model", "res.quad");
  object.SetString("filter", "anisotropic");
  object.SetString("alpha_blend", "false");
  model.Attach(&object);
  EXPECT_EQ(model.GetOwner(), &object);
  EXPECT_EQ(object.Collision().GetMesh(), model.GetMeshInstance());
  EXPECT_TRUE(model.GetMeshInstance()->GetMesh());
  EXPECT_TRUE(model.GetMeshInstance()->IsAdditive());
  // 3 is the anisotropic mode; FilterTextsAreExact lists the others.
  EXPECT_EQ(model.GetFilterMode(), 3u);
  EXPECT_FALSE(model.IsAlphaBlended());

  object.SetString("alpha_blend", "true");
  EXPECT_TRUE(model.IsAlphaBlended());
  object.SetString("intensive", "false");
  EXPECT_FALSE(model.GetMeshInstance()->IsAdditive());
  object.SetString("model", "res.cube");
  // Rebinding to the cube resets the owner's box from the new mesh.
  EXPECT_FLOAT_EQ(object.GetLocalBox().max.z, 0.5f) << "the cube's box";
}

TEST_F(MeshModelTest, FilterTextsAreExact) {
  model.Attach(&object);
  struct {
    const char* text;
    uint32_t mode;
  } cases[] = {{"linear", 2}, {"true", 2}, {"anisotropic", 3}, {"Linear", 1}, {"point", 1}, {"", 1}, {"1", 1}};
  EXPECT_EQ(model.GetFilterMode(), 1u) << "before any text";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Setting "linear" before each case shows that a text matching nothing resets the mode to 1
    // rather than leaving it.
    object.SetString("filter", "linear");
    object.SetString("filter", c.text);
    EXPECT_EQ(model.GetFilterMode(), c.mode);
  }
}

TEST_F(MeshModelTest, SetModelSetsTheOwnersBoxFromTheMesh) {
  model.Attach(&object);
  model.SetModel("res.quad");
  ASSERT_TRUE(model.GetMeshInstance()->GetMesh());
  EXPECT_FLOAT_EQ(object.GetLocalBox().max.x, 1);
  // An unknown name unbinds the mesh and empties the owner's box rather than keeping the old one.
  model.SetModel("res.nowhere");
  EXPECT_FALSE(model.GetMeshInstance()->GetMesh());
  EXPECT_TRUE(IsEmpty(object.GetLocalBox()));
}

TEST_F(MeshModelTest, WithoutAnimationNothingPlays) {
  model.Attach(&object);
  model.SetModel("res.quad");
  // No controller is installed on a plain quad, so every animation call is a no-op and every query
  // gives its default.
  ASSERT_EQ(model.GetMeshInstance()->GetController(), nullptr);
  model.Play("wave");
  model.Resume();
  model.SetFraction(0.5f);
  model.Update(0.1f);
  EXPECT_EQ(model.GetLength(), 0);
  EXPECT_EQ(model.GetTime(), 0);
  EXPECT_FALSE(model.IsPlaying());
  EXPECT_FALSE(model.IsPlayingName("wave"));
  EXPECT_FALSE(model.IsCurrent(""));
  EXPECT_EQ(model.GetCurrentName(), "");
  EXPECT_FALSE(model.IsLooping());
  EXPECT_TRUE(model.IsForward());
}

TEST_F(MeshModelTest, AnimationOperationsDriveTheController) {
  model.Attach(&object);
  model.SetModel("res.quad");
  cRecordingController& controller = InstallController();
  model.SetAnimSpeed("wave", 4);
  model.SetLoop("wave", true);
  model.Play("wave");
  EXPECT_EQ(controller.lastRequest.weight, 1.0f);
  EXPECT_EQ(controller.lastRequest.fadeInTime, 0.3f);
  EXPECT_EQ(controller.lastRequest.fadeOutTime, 0.3f);
  EXPECT_FALSE(controller.lastRequest.loop);
  EXPECT_TRUE(model.IsPlayingName("wave"));
  EXPECT_TRUE(model.IsCurrent("wave"));
  EXPECT_EQ(model.GetCurrentName(), "wave");
  EXPECT_EQ(model.GetLength(), 2);
  controller.looping = true;
  EXPECT_TRUE(model.IsLooping());

  model.Update(0.25f);
  model.SetFraction(0.5f);
  model.SetTime(0.1f);
  model.Stop();
  EXPECT_FALSE(model.IsPlayingName("wave"));
  EXPECT_TRUE(model.IsCurrent("wave"));
  model.Update(0.25f);
  model.Resume();
  model.SetForward(false);
  EXPECT_FALSE(model.IsForward());
  // Trace: speed 4 is passed on as a length of 4, and SetFraction 0.5 of the 2 s length gives time
  // 100. SetTime 0.1 gives time 10. The Update after Stop and the SetForward call leave no record.
  EXPECT_EQ(controller.calls,
            (std::vector<std::string>{"length wave 4", "loop wave on", "play 0 wave", "update 25", "time 100",
                                      "time 10", "stop 0", "resume 0"}))
      << "a stopped controller is not updated";
}

// The scene defers loading only while its switch is off; a model made to load at once binds
// regardless.
TEST_F(MeshModelTest, DeferredModelIsBoundByLoadDeferred) {
  GetGameScene()->SetLoadImmediately(false);
  model.Attach(&object);
  model.SetModel("res.cube");
  // With the switch off, SetModel only records a request and binds nothing. Play, Stop and
  // SetForward while it waits do not turn the model backwards.
  EXPECT_TRUE(model.HasLoadRequest());
  EXPECT_FALSE(model.GetMeshInstance()->GetMesh());
  model.Play("wave");
  model.Stop();
  model.SetForward(false);
  EXPECT_TRUE(model.IsForward());

  // Loading the deferred request binds the cube and sets the box as an immediate bind would.
  object.LoadDeferred();
  EXPECT_FALSE(model.HasLoadRequest());
  ASSERT_TRUE(model.GetMeshInstance()->GetMesh());
  EXPECT_FLOAT_EQ(object.GetLocalBox().max.z, 0.5f);

  cGameObject other("other", nullptr);
  cMeshModel immediate(true);
  immediate.Attach(&other);
  immediate.SetModel("res.quad");
  // A model constructed with true binds at once although the scene's switch is still off.
  EXPECT_FALSE(immediate.HasLoadRequest());
  EXPECT_TRUE(immediate.GetMeshInstance()->GetMesh());
}
