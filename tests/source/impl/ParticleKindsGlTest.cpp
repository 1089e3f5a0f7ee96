#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "support/ObjectProbes.h"
#include "fixtures/EmitterFileWriter.h"
#include "source/directx/cCamera.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/emitter/EmitterParams.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/impl/cGameEmitter.h"
#include "source/impl/cGameScene.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldResource.h"
#include "support/HeldTexture.h"
#include "support/PixelExpect.h"

namespace {

using P = eEmitterParam;

constexpr uint32_t kWidth = 64, kHeight = 48;
constexpr uint32_t kTexel = 0xFF80FF40u;

// One description whose cycle lasts the given seconds and whose particles are squares of edge 16.
cEmitterFileDescription SquaresFor(float seconds) {
  return EmitterFileDescription({EmitterFileModifier(+P::AngularAcceleration, 0, {{0, 0}, {seconds, 0}}),
                                 EmitterFileModifier(+P::Size, 0, {{0, 16}})});
}

// "sparks": a looping effect of that name textured with "spark", its cycles 2 s and 1 s long.
std::string SparksFile() {
  cEmitterFile file;
  file.descriptions = {SquaresFor(2), SquaresFor(1)};
  file.texture = "spark";
  file.name = "sparks";
  file.loop = 1;
  return WriteEmitterFile(file);
}

// "still": one description without modifiers, so without a cycle.
std::string StillFile() {
  cEmitterFile file;
  file.descriptions = {EmitterFileDescription({})};
  file.name = "still";
  return WriteEmitterFile(file);
}

cEmitterParticle ParticleAt(float depth, float tag) {
  cEmitterParticle particle;
  particle.depth = depth;
  for (cEmitterVertex& vertex : particle.vertices) vertex.x = tag;
  return particle;
}

// A device with a screen camera over the target (from z -100, y upwards), the texture "spark",
// the emitter resources "sparks", "still" and "damaged", and the effects "default_color_attr"
// (texture x vertex colour x g_cColor) and "glow".
class ParticleKindsGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(kWidth, kHeight);
    gameScene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), gameScene);
    camera.SetOrtho(0, 0, kWidth, kHeight, 1, 2000);
    D3DXMATRIX cameraWorld;
    D3DXMatrixTranslation(&cameraWorld, 0, 0, -100);
    camera.SetView(cameraWorld);
    camera.Apply();
    for (cResourceEffect* effect : {&standard, &glow}) effect->Register();
  }
  void TearDown() override {
    DeleteMadeObjects(*gameScene);
    for (cResourceEffect* effect : {&standard, &glow}) effect->Unregister();
    View = Projection = ViewProjection = World = WorldViewProjection = D3DXMATRIX();
  }

  cGameEmitter& MakeEmitter(cGameObject* parent = nullptr) {
    cGameObject* made =
        gameScene->GetFactory().CreateObject("emitter", "fx", parent ? parent : gameScene->GetRoot());
    EXPECT_NE(made, nullptr);
    return dynamic_cast<cGameEmitter&>(*made);
  }
  cGameObject* PlacedObject(const char* name, cGameObject* parent, float x, float y, float z) {
    auto* object = new cGameObject(name, parent);
    D3DXMATRIX placement;
    D3DXMatrixTranslation(&placement, x, y, z);
    object->SetLocalMatrix(placement);
    return object;
  }
  // The object's first update is skipped: two passes run the effect once.
  void UpdateTwice(float dt) {
    gameScene->Update(dt);
    gameScene->Update(dt);
  }
  static std::vector<cRecordedCall> Draws(const cRenderRecord& record) {
    std::vector<cRecordedCall> draws;
    for (const cRecordedCall& call : record.Calls()) {
      if (call.call == eRecordedCall::DrawIndexed) draws.push_back(call);
    }
    return draws;
  }
  uint32_t Probe(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }

  static cResourceDescriptor EffectFile(const char* file) {
    return cResourceDescriptor(std::string(ENGINE_TEST_DATA) + "/effects/" + file + ".fx");
  }

  cGameScene* gameScene = nullptr;
  cCamera camera;
  cHeldTexture spark{"spark", SolidPng(kTexel)};
  cHeldResource<cResourceEmitter> sparks{"sparks", SparksFile()};
  cHeldResource<cResourceEmitter> still{"still", StillFile()};
  cHeldResource<cResourceEmitter> damaged{"damaged", DamagedEmitterFiles()[0].bytes};
  cResourceEffect standard{"default_color_attr", EffectFile("textured_color_attr")};
  cResourceEffect glow{"glow", EffectFile("default_color_attr")};
};

}  // namespace

// The shader named last is the effect's, whether it was named before the emitter or after.
TEST_F(ParticleKindsGlTest, EmitterDrawsWithTheShaderNamedLast) {
  struct cCase {
    const char* name;
    std::vector<std::pair<const char*, const char*>> properties;
    const cResourceEffect* shader;
  } const cases[] = {
      {"default", {{"emitter", "sparks"}}, &standard},
      {"shader first", {{"shader", "glow"}, {"emitter", "sparks"}}, &glow},
      {"shader after", {{"emitter", "sparks"}, {"shader", "glow"}}, &glow},
      {"unknown shader", {{"shader", "nowhere"}, {"emitter", "sparks"}}, nullptr},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cGameEmitter& object = MakeEmitter();
    for (const auto& [property, value] : c.properties) object.SetString(property, value);
    ASSERT_NE(object.Model().GetEmitterEffect(), nullptr);
    EXPECT_EQ(object.Model().GetEmitterEffect()->Effect().Get(), c.shader);
  }
}

TEST_F(ParticleKindsGlTest, EmitterAnimationOperationsAnswerToTheEffectsName) {
  cGameEmitter& object = MakeEmitter();
  object.SetString("emitter", "sparks");
  cGraphicsModel& model = object.Model();
  EXPECT_TRUE(model.IsLooping()) << "the data's loop flag";
  EXPECT_EQ(model.GetCurrentName(), "sparks");
  EXPECT_TRUE(model.IsCurrent("sparks"));
  EXPECT_FALSE(model.IsCurrent("other"));

  model.Play("other");
  model.SetLoop("other", false);
  EXPECT_FALSE(model.IsPlaying());
  EXPECT_TRUE(model.IsLooping());

  model.Play("sparks");
  EXPECT_TRUE(model.IsPlaying());
  EXPECT_TRUE(model.IsPlayingName("sparks"));
  EXPECT_FALSE(model.IsPlayingName("other"));
  model.SetLoop("sparks", false);
  EXPECT_FALSE(model.IsLooping());
  UpdateTwice(0.25f);
  EXPECT_FLOAT_EQ(model.GetTime(), 0.25f);

  model.Stop();
  EXPECT_FALSE(model.IsPlaying());
  EXPECT_FALSE(model.IsPlayingName("sparks"));
}

// The speed stretches the longest cycle to the value asked for, and the length reports it. An
// effect without a cycle keeps its speed.
TEST_F(ParticleKindsGlTest, EmitterAnimSpeedScalesTheLongestCycle) {
  struct cCase {
    const char* emitter;
    const char* name;
    float speed, length;
  } const cases[] = {
      {"sparks", "sparks", 2, 4},
      {"sparks", "other", 1, 2},
      {"still", "still", 1, 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(std::string(c.emitter) + " as " + c.name);
    cGameEmitter& object = MakeEmitter();
    object.SetString("emitter", c.emitter);
    object.Model().SetAnimSpeed(c.name, 4);
    EXPECT_FLOAT_EQ(object.Model().GetEmitterEffect()->Speed(), c.speed);
    EXPECT_FLOAT_EQ(object.Model().GetLength(), c.length);
  }
}

// A name without a resource, or a resource whose file cannot be read, leaves no effect: nothing
// plays or draws.
TEST_F(ParticleKindsGlTest, EmitterWithoutReadableDataHasNoEffect) {
  for (const char* name : {"nowhere", "damaged", ""}) {
    SCOPED_TRACE(name);
    cGameEmitter& object = MakeEmitter();
    object.SetString("emitter", "sparks");
    object.SetString("emitter", name);
    cGraphicsModel& model = object.Model();
    EXPECT_EQ(model.GetEmitterEffect(), nullptr);
    model.Play(name);
    model.SetAnimSpeed(name, 4);
    EXPECT_FALSE(model.IsPlaying());
    EXPECT_FALSE(model.IsCurrent(name));
    EXPECT_EQ(model.GetCurrentName(), "");
    EXPECT_EQ(model.GetLength(), 0);
    UpdateTwice(0.1f);
    cRenderRecord& record = Record();
    object.Draw();
    EXPECT_TRUE(Draws(record).empty());
  }
  EXPECT_EQ(sparks.resource.RefCount(), 0);
}

// The first update only clears the skip: the effect neither moves nor runs until the second.
TEST_F(ParticleKindsGlTest, EmitterSkipsItsFirstUpdate) {
  cGameEmitter& object = MakeEmitter(PlacedObject("holder", gameScene->GetRoot(), 30, 20, 5));
  object.SetString("emitter", "sparks");
  object.Model().Play("sparks");
  const cEmitterEffect& effect = *object.Model().GetEmitterEffect();
  gameScene->Update(0.1f);
  EXPECT_EQ(effect.Elapsed(), 0);
  EXPECT_EQ(effect.Position().x, 0);
  gameScene->Update(0.1f);
  EXPECT_FLOAT_EQ(effect.Elapsed(), 0.1f);
  EXPECT_EQ(effect.Position().x, 30);
  EXPECT_EQ(effect.Position().z, 5);
}

// sim_over_parent: the effect emits at the object's position in the space of the ancestor that
// many levels up, stopping at the root, and draws with that ancestor's world matrix.
TEST_F(ParticleKindsGlTest, EmitterSimulatesOverAnAncestor) {
  cGameObject* grand = PlacedObject("grand", gameScene->GetRoot(), 100, 0, 0);
  cGameObject* parent = PlacedObject("parent", grand, 10, 0, 0);
  struct cCase {
    const char* levels;
    const char* space;
    D3DXVECTOR3 position;
  } const cases[] = {
      {"", "fx", {111, 2, 3}},    {"0", "fx", {0, 0, 0}},           {"1", "parent", {1, 2, 3}},
      {"2", "grand", {11, 2, 3}}, {"3", "root", {111, 2, 3}},       {"40", "root", {111, 2, 3}},
      {"-2", "fx", {0, 0, 0}},    {"1 level", "parent", {1, 2, 3}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.levels);
    cGameEmitter& object = MakeEmitter(parent);
    D3DXMATRIX placement;
    D3DXMatrixTranslation(&placement, 1, 2, 3);
    object.SetLocalMatrix(placement);
    object.SetString("emitter", "sparks");
    if (*c.levels != '\0') object.SetString("sim_over_parent", c.levels);
    object.OnLoaded();
    EXPECT_EQ(object.Model().IsSimulatingOverParent(), *c.levels != '\0');
    EXPECT_EQ(object.Model().SimulationSpace()->GetName(), c.space);
    object.Model().Play("sparks");
    UpdateTwice(0.1f);
    const D3DXVECTOR3& position = object.Model().GetEmitterEffect()->Position();
    EXPECT_NEAR(position.x, c.position.x, 1e-4f);
    EXPECT_NEAR(position.y, c.position.y, 1e-4f);
    EXPECT_NEAR(position.z, c.position.z, 1e-4f);

    object.Draw();
    const D3DXMATRIX expected =
        *c.levels != '\0' ? object.Model().SimulationSpace()->GetWorldMatrix() : D3DXMATRIX();
    EXPECT_EQ(0, std::memcmp(&World, &expected, sizeof(D3DXMATRIX)));
    object.MarkForDelete();
  }
}

// A playing effect draws every live particle in one indexed draw per run of quads the shared
// index buffer reaches, with depth off and restored; a stopped effect draws nothing.
TEST_F(ParticleKindsGlTest, OnlyAPlayingEffectDraws) {
  const uint32_t most = cDirectXGraphics::kQuadsPerDraw;
  struct cCase {
    const char* name;
    bool play;
    uint32_t particles;
    std::vector<uint32_t> triangles;  // per draw
  } const cases[] = {
      {"stopped", false, 3, {}},
      {"no particles", true, 0, {}},
      {"three", true, 3, {6}},
      {"one past a run", true, most + 1, {2 * most, 2}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cGameEmitter& object = MakeEmitter();
    object.SetString("emitter", "sparks");
    cEmitterEffect& effect = *object.Model().GetEmitterEffect();
    if (c.play) effect.Play();
    effect.Emitters()[1]->Particles().assign(c.particles, ParticleAt(0, 1));
    graphics->EnableZBuffer(true);
    cRenderRecord& record = Record();
    object.Draw();
    std::vector<uint32_t> triangles;
    for (const cRecordedCall& draw : Draws(record)) triangles.push_back(draw.state);
    EXPECT_EQ(triangles, c.triangles);
    EXPECT_EQ(record.Count(eRecordedCall::RenderState, D3DRS_ZENABLE), c.triangles.empty() ? 0u : 2u);
    EXPECT_TRUE(graphics->GetZState());
    EXPECT_EQ(effect.GetCount(), c.play ? 4 * c.particles : 0u);
  }
}

// Emitter after emitter, each one's particles nearest first.
TEST_F(ParticleKindsGlTest, EachEmittersParticlesAreCopiedNearestFirst) {
  cGameEmitter& object = MakeEmitter();
  object.SetString("emitter", "sparks");
  cEmitterEffect& effect = *object.Model().GetEmitterEffect();
  effect.Play();
  effect.Emitters()[0]->Particles() = {ParticleAt(3, 10), ParticleAt(1, 11), ParticleAt(2, 12)};
  effect.Emitters()[1]->Particles() = {ParticleAt(0.5f, 20), ParticleAt(-1, 21)};
  object.Draw();

  const auto* vertices = static_cast<const cEmitterVertex*>(effect.Lock(0, 0));
  ASSERT_NE(vertices, nullptr);
  std::vector<float> tags;
  for (uint32_t i = 0; i < effect.GetCount(); ++i) tags.push_back(vertices[i].x);
  effect.Unlock();
  const std::vector<float> expected = {11, 11, 11, 11, 12, 12, 12, 12, 10, 10,
                                       10, 10, 21, 21, 21, 21, 20, 20, 20, 20};
  EXPECT_EQ(tags, expected);
}

// Texture x vertex colour (the object's effective colour), with fixed function and through the
// effect, which gets the colour (1, 1, 1, 1) whatever it held.
TEST_F(ParticleKindsGlTest, ParticlesShowTextureTimesColour) {
  for (const bool shaders : {false, true}) {
    SCOPED_TRACE(shaders ? "effect" : "fixed function");
    if (shaders) graphics->CheckShaders(0x200, 0x200);
    ASSERT_EQ(ShadersAvailable, shaders);
    cGameObject* holder = PlacedObject("holder", gameScene->GetRoot(), kWidth / 2.0f, kHeight / 2.0f, 0.5f);
    holder->SetColor(1, 0.5f, 1, 1);
    cGameEmitter& object = MakeEmitter(holder);
    object.SetString("emitter", "sparks");
    object.Model().Play("sparks");
    // Particles owed in one frame are born in the next.
    for (int frame = 0; frame < 3; ++frame) gameScene->Update(0.1f);
    ASSERT_GT(object.Model().GetEmitterEffect()->ParticleCount(), 0u);
    cDirectXShaderEffect* shader = standard.GetEffect();
    ASSERT_NE(shader, nullptr);
    shader->SetColor({0, 0, 0, 1});

    graphics->Clear(0xFF000000u);
    object.Draw();
    EXPECT_EQ(shader->GetAppliedTechnique() != 0, shaders);
    // 0x80 x 1, 0xFF x 0x7F / 255, 0x40 x 1.
    EXPECT_LE(MaxChannelDifference(Probe(32, 24), 0xFF807F40u), 2) << std::hex << Probe(32, 24);
    EXPECT_LE(MaxChannelDifference(Probe(26, 18), 0xFF807F40u), 2) << std::hex << Probe(26, 18);
    EXPECT_EQ(Probe(4, 4), 0xFF000000u);
    EXPECT_EQ(Probe(48, 24), 0xFF000000u);
    holder->MarkForDelete();
  }
}
