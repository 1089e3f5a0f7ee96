/*
 * Tests the particle-system object against a test scene that holds two particle resources, "smoke"
 * (the sample description) and "fire". Each test makes a "psystem" object through the scene's
 * factory, optionally names its particles, and then drives it through its particle model. The
 * tests check that the model's animation calls act on the system's one setting and ignore names,
 * that a missing system leaves every call inert, and that setting the particles again builds a new
 * system and releases the old resource. They also check that the first update is skipped and that
 * only mode "parent" borrows the parent's mesh as the emission shape.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/ObjectProbes.h"
#include "fixtures/PsysWriter.h"
#include "source/impl/cGameEmitter.h"
#include "source/impl/cGameParticleSystem.h"
#include "source/impl/cMeshModel.h"
#include "support/HeldResource.h"

namespace {

// The sample description as "smoke" (settings "burst", 2 s once, and "loop", 1.5 s looping) and a
// second one as "fire".
class ParticleKindsTest : public cSceneObjectTest {
 protected:
  // This is the sample description with its settings replaced by the single "flare" entry, so a
  // system made from "fire" reports a length of 3 once played.
  static std::string FireFile() {
    cPsysFile file = SamplePsys();
    file.description.settings = {{"flare", 3, false}};
    return file.Write();
  }

  // The made objects are deleted here, while the held resources are still fixture members, so the
  // reference counts they hold are given back first.
  void TearDown() override { DeleteMadeObjects(*scene); }

  // The string passed to the factory is the object's name, not a resource. An empty particles
  // string skips SetString, so the object starts with no system at all.
  cGameParticleSystem& MakeSystem(const std::string& particles, cGameObject* parent = nullptr) {
    cGameObject* made =
        scene->GetFactory().CreateObject("psystem", "sparks", parent != nullptr ? parent : scene->GetRoot());
    EXPECT_NE(made, nullptr);
    auto& system = dynamic_cast<cGameParticleSystem&>(*made);
    if (!particles.empty()) system.SetString("particles", particles);
    return system;
  }

  // Both resources stay registered under these names for the whole test, and their RefCount shows
  // which systems still use them.
  cHeldResource<cResourceParticle> smoke{"smoke", SamplePsys().Write()};
  cHeldResource<cResourceParticle> fire{"fire", FireFile()};
};

}  // namespace

TEST_F(ParticleKindsTest, TheSceneMakesBothKindsWithTheirModels) {
  struct cCase {
    const char* keyword;
    int sort;
    // Captureless lambdas convert to plain function pointers, so each case can cast to its own
    // class to reach the model it expects GetModel to return.
    cGraphicsModel* (*ownModel)(cGameObject&);
  } const cases[] = {
      {"psystem", 100,
       [](cGameObject& o) -> cGraphicsModel* { return &dynamic_cast<cGameParticleSystem&>(o).Model(); }},
      {"emitter", 0,
       [](cGameObject& o) -> cGraphicsModel* { return &dynamic_cast<cGameEmitter&>(o).Model(); }},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.keyword);
    cGameObject* made = scene->GetFactory().CreateObject(c.keyword, "made", scene->GetRoot());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->TypeName(), c.keyword);
    EXPECT_EQ(made->GetSort(), c.sort);
    EXPECT_EQ(made->GetModel(), c.ownModel(*made));
    EXPECT_EQ(made->GetModel()->GetOwner(), made);
  }
}

// The model's animation operations are the system's setting: the length its duration, the time
// what is left of it; names are never compared.
TEST_F(ParticleKindsTest, AnimationOperationsDriveTheSystemsSetting) {
  cGraphicsModel& model = MakeSystem("smoke").Model();
  // The name is ignored, and the setting played is the system's own: "burst", 2 s and not looping.
  // The length and the remaining time therefore both start at 2.
  model.Play("burst");
  EXPECT_TRUE(model.IsPlaying());
  EXPECT_FALSE(model.IsLooping());
  EXPECT_FLOAT_EQ(model.GetLength(), 2);
  EXPECT_FLOAT_EQ(model.GetTime(), 2);
  // The model keeps no name, so the name queries are false and the current name is empty even
  // right after Play("burst").
  EXPECT_FALSE(model.IsPlayingName("burst"));
  EXPECT_FALSE(model.IsCurrent("burst"));
  EXPECT_EQ(model.GetCurrentName(), "");

  // The value passed as speed becomes the duration: the length and the time left both go from 2 to
  // 4, whatever the name.
  model.SetAnimSpeed("unrelated", 4);
  EXPECT_FLOAT_EQ(model.GetLength(), 4);
  EXPECT_FLOAT_EQ(model.GetTime(), 4);
  model.SetLoop("unrelated", true);
  EXPECT_TRUE(model.IsLooping());
  model.Stop();  // a looping system plays one last cycle
  EXPECT_FALSE(model.IsLooping());
  EXPECT_TRUE(model.IsPlaying());
}

// Two ways to have no system: the empty name never sets the property, and "nowhere" names no
// resource.
TEST_F(ParticleKindsTest, WithoutASystemNothingPlays) {
  for (const char* particles : {"", "nowhere"}) {
    SCOPED_TRACE(particles);
    cGameParticleSystem& object = MakeSystem(particles);
    cGraphicsModel& model = object.Model();
    model.Play("burst");
    model.SetLoop("burst", true);
    model.SetAnimSpeed("burst", 3);
    EXPECT_EQ(model.GetParticleSystem(), nullptr);
    EXPECT_FALSE(model.IsPlaying());
    EXPECT_FALSE(model.IsLooping());
    EXPECT_EQ(model.GetLength(), 0);
    EXPECT_EQ(model.GetTime(), 0);
    // Draw and Update have nothing to assert. They run only to show that a model without a system
    // copes with them.
    object.Draw();
    object.Update(0.1f);
  }
}

// Setting the particles again replaces the system and its particles, even with the same name.
TEST_F(ParticleKindsTest, ParticlesSetAgainReplaceTheSystem) {
  cGameParticleSystem& object = MakeSystem("smoke");
  cParticleModel& model = object.Model();
  const cParticleSystem* first = model.GetParticleSystem();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetDescription(), smoke.resource.GetDescription());
  model.Play("loop");
  // The first of the three 0.25 s frames is skipped, so "loop" runs for 0.5 s and leaves particles
  // to be discarded by the replacement.
  for (int frame = 0; frame < 3; ++frame) scene->Update(0.25f);
  ASSERT_FALSE(model.GetParticleSystem()->GetParticles().empty());

  // The new system starts empty and stopped, and "flare" then reports its own length of 3.
  object.SetString("particles", "fire");
  ASSERT_NE(model.GetParticleSystem(), nullptr);
  EXPECT_EQ(model.GetParticleSystem()->GetDescription(), fire.resource.GetDescription());
  EXPECT_TRUE(model.GetParticleSystem()->GetParticles().empty());
  EXPECT_FALSE(model.IsPlaying());
  model.Play("flare");
  EXPECT_FLOAT_EQ(model.GetLength(), 3);

  // The same name again still builds a fresh system, which stops play. Fire's count of 1 shows the
  // previous fire system let go of its reference, and smoke's 0 shows the first system did too.
  object.SetString("particles", "fire");
  EXPECT_FALSE(model.IsPlaying()) << "a new system";
  EXPECT_EQ(fire.resource.RefCount(), 1);
  EXPECT_EQ(smoke.resource.RefCount(), 0);
}

// The first update is skipped: the system neither moves with its object nor runs until the
// second.
TEST_F(ParticleKindsTest, TheFirstUpdateIsSkipped) {
  cGameParticleSystem& object = MakeSystem("smoke");
  D3DXMATRIX placement;
  D3DXMatrixTranslation(&placement, 5, 6, 7);
  object.SetLocalMatrix(placement);
  const cParticleSystem& system = *object.Model().GetParticleSystem();
  object.Model().Play("loop");

  // After the first update the system has neither advanced nor taken the object's translation.
  scene->Update(0.5f);
  EXPECT_EQ(system.GetElapsed(), 0);
  EXPECT_EQ(system.GetPosition().x, 0);

  // Only this second update runs 0.5 s and moves the system to (5, 6, 7), which also lets
  // particles appear.
  scene->Update(0.5f);
  EXPECT_FLOAT_EQ(system.GetElapsed(), 0.5f);
  EXPECT_EQ(system.GetPosition().x, 5);
  EXPECT_EQ(system.GetPosition().z, 7);
  EXPECT_FALSE(system.GetParticles().empty());
}

// Only "parent", exactly, lets a play start the particles inside the shape of the parent's model.
TEST_F(ParticleKindsTest, ParentModeUsesTheParentsShape) {
  // The parent lives on the stack with a mesh model, so the "parent" mode has a mesh instance to
  // use as its shape.
  cGameObject parent("holder", scene->GetRoot());
  cMeshModel parentModel(false);
  parent.SetModel(&parentModel);
  struct cCase {
    const char* mode;
    bool usesShape;
  } const cases[] = {{"parent", true}, {"Parent", false}, {"parents", false}, {"", false}};
  cGameParticleSystem& object = MakeSystem("smoke", &parent);
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.mode);
    // Each case first sets "parent", so a false result shows that the second value switches the
    // mode off. The match is exact and case-sensitive, so "Parent", "parents" and "" all fail.
    object.SetString("mode", "parent");
    object.SetString("mode", c.mode);
    EXPECT_EQ(object.Model().IsParentMode(), c.usesShape);
    // The emission shape is read after Play, which is when the system takes the parent's mesh.
    object.Model().Play("burst");
    EXPECT_EQ(object.Model().GetParticleSystem()->GetEmissionShape(),
              c.usesShape ? parentModel.GetMeshInstance() : nullptr);
  }

  // A parent without a model has no shape to give.
  cGameParticleSystem& orphan = MakeSystem("smoke");
  // This object's parent is the root, which has no model, so parent mode gives no shape.
  orphan.SetString("mode", "parent");
  orphan.Model().Play("burst");
  EXPECT_EQ(orphan.Model().GetParticleSystem()->GetEmissionShape(), nullptr);
  // The mesh model was declared after the parent and so is destroyed before it. Detaching it here
  // keeps the parent from holding a pointer to a destroyed model.
  parent.SetModel(nullptr);
}
