#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/GSceneWriter.h"
#include "fixtures/ImageFileWriters.h"
#include "platform/crt/CrtRandom.h"
#include "platform/render/ColorPacking.h"
#include "source/directx/cCamera.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/directx/particle/cParticleSystem.h"
#include "source/directx/particle/cResourceParticle.h"
#include "source/directx/texture/cResourceTexture.h"
#include "support/ByteFixtures.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/PixelExpect.h"

namespace {

constexpr uint32_t kWidth = 64, kHeight = 48;
constexpr uint32_t kTexel = 0xFF80FF40u;
constexpr uint32_t kBurst = 3;

using ParticleKindGlTest = cGraphicsGlTest;

// A device with a screen camera over the target (from z -100, y upwards), a registered texture
// "spark" of one colour, and a burst of particles of edge 16 at the centre, coloured (1, 0.5, 1).
class ParticleSystemGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(kWidth, kHeight);
    camera.SetOrtho(0, 0, kWidth, kHeight, 1, 2000);
    D3DXMATRIX cameraWorld;
    D3DXMatrixTranslation(&cameraWorld, 0, 0, -100);
    camera.SetView(cameraWorld);
    camera.Apply();

    const cFixturePicture picture{4, 4, std::vector<uint32_t>(16, kTexel)};
    const std::vector<uint8_t> png = WritePng(picture, true);
    texture.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(std::string(png.begin(), png.end()))));
    texture.Register();

    description.count = kBurst;
    description.interval = 0.25f;
    description.life = 10;
    description.size = 16;
    description.colourKeys = {{0, 1, 0.5f, 1, 1}};
    description.settings = {{"glow", 5, true}};
  }
  void TearDown() override { texture.Unregister(); }

  // A system of the description, one burst emitted at the centre.
  std::unique_ptr<cParticleSystem> Burst() {
    auto system = std::make_unique<cParticleSystem>(&description);
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, kWidth / 2.0f, kHeight / 2.0f, 0.5f);
    system->SetTransform(world);
    system->Play("glow");
    system->Update(0.25f);
    EXPECT_EQ(system->GetParticles().size(), kBurst);
    return system;
  }

  uint32_t Probe(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }

  cCamera camera;
  cResourceTexture texture{"spark", cResourceDescriptor()};
  cParticleDescription description;
};

}  // namespace

TEST_F(ParticleKindGlTest, GraphicsDeviceRegistersTheParticleKind) {
  MakeGraphics();
  EXPECT_EQ(GetResourceManager()->KindOfExtension("psys"), "particle");
  const std::unique_ptr<cResource> resource = GetResourceManager()->CreateByExtension("psys", "smoke", cResourceDescriptor());
  EXPECT_NE(dynamic_cast<cResourceParticle*>(resource.get()), nullptr);
}

TEST_F(ParticleSystemGlTest, OneDrawOfEveryQuadShowsTextureTimesVertexColour) {
  description.texture = "spark";
  const std::unique_ptr<cParticleSystem> system = Burst();
  graphics->EnableZBuffer(true);
  graphics->Clear(0xFF000000u);
  cRenderRecord& record = Record();
  system->Draw();

  std::vector<cRecordedCall> draws;
  bool depthOffBeforeDraw = false;
  for (const cRecordedCall& call : record.Calls()) {
    if (call.call == eRecordedCall::DrawIndexed) draws.push_back(call);
    if (call.call == eRecordedCall::RenderState && call.state == D3DRS_ZENABLE && call.value == 0 && draws.empty()) {
      depthOffBeforeDraw = true;
    }
  }
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].state, 2 * kBurst);
  EXPECT_TRUE(depthOffBeforeDraw);
  EXPECT_TRUE(graphics->GetZState());
  EXPECT_EQ(system->GetVertexBuffer().GetCount(), 4 * kBurst);

  // 0x80 x 1, 0xFF x 0x7F / 255, 0x40 x 1.
  EXPECT_LE(MaxChannelDifference(Probe(32, 24), 0xFF807F40u), 2) << std::hex << Probe(32, 24);
  EXPECT_LE(MaxChannelDifference(Probe(28, 20), 0xFF807F40u), 2) << std::hex << Probe(28, 20);
  EXPECT_EQ(Probe(4, 4), 0xFF000000u);
  EXPECT_EQ(Probe(32, 4), 0xFF000000u);
}

// A name no texture is registered under empties stage 0 rather than drawing with whatever
// texture the last object left there.
TEST_F(ParticleSystemGlTest, UnregisteredTextureDrawsInVertexColour) {
  description.texture = "missing";
  const std::unique_ptr<cParticleSystem> system = Burst();
  ASSERT_TRUE(texture.Load());
  texture.GetTexture()->BindStage(0, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  ASSERT_NE(Device().State().textures[0], nullptr);
  graphics->Clear(0xFF000000u);
  system->Draw();
  EXPECT_EQ(Device().State().textures[0], nullptr);
  EXPECT_LE(MaxChannelDifference(Probe(32, 24), 0xFFFF7FFFu), 1) << std::hex << Probe(32, 24);
  texture.Unload();
}

TEST_F(ParticleSystemGlTest, NothingToDrawDrawsNothing) {
  cParticleSystem system(&description);
  cRenderRecord& record = Record();
  system.Draw();
  EXPECT_EQ(record.Count(eRecordedCall::DrawIndexed, 0), 0u);
  EXPECT_TRUE(record.Calls().empty());
}

// Inside a unit tube about its centre (the sides of a cube, square in x and y), a burst starts at
// points spread from the centre out to the sides the rays meet; a mesh instance without a mesh
// gives no point, so its particles start at the emitter's position.
TEST_F(ParticleSystemGlTest, ParentShapeSpreadsTheStartsInsideItsOutline) {
  cGSceneWriter writer;
  GSceneMesh& tube = writer.content.meshes[AddGSceneCube(writer, "tube", cGSceneVertices::kFvf)];
  tube.indices.end = 24;  // the x and y faces
  tube.materials.end -= 1;
  cHeldScene scene("shapes", writer.Write());
  cMeshInstance cube("shapes.tube");
  ASSERT_TRUE(cube.GetMesh());
  cMeshInstance unbound;
  struct cCase {
    const char* name;
    cMeshInstance* shape;
    float reach;  // the largest distance from the emitter in x and y
  };
  const cCase cases[] = {{"tube", &cube, 0.5f}, {"no mesh", &unbound, 0}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    CrtSeedRandom(9);
    description.count = 1000;
    cParticleSystem system(&description);
    system.SetEmissionShape(c.shape);
    EXPECT_EQ(system.GetEmissionShape(), c.shape);
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, 10, 20, 30);
    system.SetTransform(world);
    system.Play("glow");
    system.Update(0.25f);
    ASSERT_EQ(system.GetParticles().size(), 1000u);
    // A start near the middle of a side shows that the rays' hit points lie on the sides.
    float nearSideMiddle = 0;
    for (const auto& particle : system.GetParticles()) {
      const D3DXVECTOR3& origin = particle->GetOrigin();
      const float x = std::fabs(origin.x - 10), y = std::fabs(origin.y - 20);
      EXPECT_LE(x, c.reach + 1e-4f);
      EXPECT_LE(y, c.reach + 1e-4f);
      EXPECT_EQ(origin.z, 30);
      if (std::min(x, y) < 0.1f) nearSideMiddle = std::max({nearSideMiddle, x, y});
    }
    EXPECT_GE(nearSideMiddle, c.reach * 0.94f);
  }
}
