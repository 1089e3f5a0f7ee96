/*
 * GL-backed draw tests for cMesh. The fixture creates a 64 x 64 device, holds MeshTestScene as
 * "res" and opens a pixel-space frame. Each test then draws and checks one of three things: the
 * calls in the render record taken just before the draw, the device state left afterwards, or
 * back-buffer pixels. RenderStateValues and IndexedDraws filter that record. TearDown drops the
 * scene and resets the global matrices, so the next test starts from default-constructed ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fixtures/ImageFileWriters.h"
#include "platform/render/cRenderImage.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/mesh/MeshFixtures.h"
#include "source/directx/mesh/cMesh.h"
#include "source/directx/shader/cResourceEffect.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/HeldScene.h"
#include "support/HeldTexture.h"

namespace {

// Opaque ARGB red and black, used as the quad texture's colour and as the clear colour.
constexpr uint32_t kRed = 0xFFFF0000u, kBlack = 0xFF000000u;

// A 64 x 64 target drawn in pixel space (y down), the meshes of MeshTestScene as "res".
class MeshDrawGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(64, 64);
    scene = std::make_unique<cHeldScene>("res", MeshTestScene());
    BeginPixelSpaceFrame(64, 64);
  }
  void TearDown() override {
    scene.reset();
    // These matrices are globals, so leaving them set would carry this test's world and projection
    // into later tests.
    View = Projection = ViewProjection = World = WorldViewProjection = D3DXMATRIX();
  }

  // The unit quad meshes cover pixels 16 to 47 in both directions.
  void PlaceQuad() {
    D3DXMATRIX world;
    // Scaling by 32 and then translating by 16 maps the quad's 0..1 span onto 16..48, which covers
    // pixels 16 to 47.
    D3DXMatrixScaling(&world, 32, 32, 1);
    world._41 = world._42 = 16;
    graphics->SetWorld(world);
  }
  uint32_t PixelAt(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }

  // The values the record shows set for one render state, in order.
  static std::vector<uint32_t> RenderStateValues(const cRenderRecord& record, D3DRENDERSTATETYPE state) {
    std::vector<uint32_t> values;
    for (const cRecordedCall& call : record.Calls()) {
      // Keeps only writes to the requested state, in order, so a set followed by a restore shows
      // up as two values.
      if (call.call == eRecordedCall::RenderState && call.state == uint32_t(state))
        values.push_back(call.value);
    }
    return values;
  }
  // (primitive count, start index) of each indexed draw in the record.
  static std::vector<std::pair<uint32_t, uint32_t>> IndexedDraws(const cRenderRecord& record) {
    std::vector<std::pair<uint32_t, uint32_t>> draws;
    for (const cRecordedCall& call : record.Calls()) {
      // For DrawIndexed entries, the record keeps the primitive count in state and the start index
      // in value.
      if (call.call == eRecordedCall::DrawIndexed) draws.emplace_back(call.state, call.value);
    }
    return draws;
  }

  cHeldTexture quadTexture{"shifted_texture", SolidPng(kRed)};
  cHeldTexture cubeTexture{"cube_texture", SolidPng(0xFF00FF00u)};
  std::unique_ptr<cHeldScene> scene;
};

// The cube's three materials each draw 4 triangles, so each start index advances by 4 × 3 = 12
// indices: 0, 12, 24.
const std::vector<std::pair<uint32_t, uint32_t>> kCubeDraws{{4, 0}, {4, 12}, {4, 24}};

}  // namespace

TEST_F(MeshDrawGlTest, FixedFunctionTintsByTextureFactorOrLitMaterialAndCountsEachSubset) {
  cMesh mesh("res.cube");
  const int calls = FrameDrawCallCount, triangles = FrameTriangleCount;
  cRenderRecord& record = Record();
  // Each channel is scaled by 255 and truncated. Alpha 0.5 gives 127 (0x7F), red 1 gives 0xFF,
  // green 0.5 gives 0x7F and blue 0.25 gives 63.75, truncated to 0x3F. Together that is
  // 0x7FFF7F3F.
  mesh.Draw({1, 0.5f, 0.25f, 0.5f});
  const cDeviceState& state = Device().State();
  EXPECT_EQ(state.renderStates[D3DRS_TEXTUREFACTOR], 0x7FFF7F3Fu);
  EXPECT_EQ(state.stageStates[0][D3DTSS_COLORARG2], uint32_t(D3DTA_TFACTOR));
  EXPECT_EQ(state.stageStates[0][D3DTSS_ALPHAARG2], uint32_t(D3DTA_TFACTOR));
  EXPECT_EQ(IndexedDraws(record), kCubeDraws);
  // The frame counters grow by one call per subset and by every subset's triangles.
  EXPECT_EQ(FrameDrawCallCount - calls, 3);
  EXPECT_EQ(FrameTriangleCount - triangles, 12);

  // With lighting on, the colour moves from the texture factor into the material's diffuse and
  // ambient, and stage 0 takes its second argument from the diffuse colour instead.
  graphics->EnableLighting(true);
  mesh.Draw({0.25f, 0.5f, 0.75f, 1});
  for (const D3DCOLORVALUE& colour : {state.material.Diffuse, state.material.Ambient}) {
    EXPECT_EQ(std::vector<float>({colour.r, colour.g, colour.b, colour.a}),
              std::vector<float>({0.25f, 0.5f, 0.75f, 1}));
  }
  EXPECT_EQ(state.material.Power, 0.0f);
  EXPECT_EQ(state.renderStates[D3DRS_DIFFUSEMATERIALSOURCE], uint32_t(D3DMCS_MATERIAL));
  EXPECT_EQ(state.stageStates[0][D3DTSS_COLORARG2], uint32_t(D3DTA_DIFFUSE));
  EXPECT_EQ(state.stageStates[0][D3DTSS_ALPHAARG2], uint32_t(D3DTA_DIFFUSE));
}

TEST_F(MeshDrawGlTest, AdditiveBlendsOneOnlyForTheDrawAndUpperStagesAreUnboundAfterIt) {
  cMesh mesh("res.shifted");
  cDirectXTexture mask(4, 4, 2, D3DPOOL_MANAGED, false);
  // The mask goes into layer 3 and is also bound by hand to stage 5. After the draw, both stages
  // and every stage above 0 must be unbound, and stages 3 and 5 must have their colour op
  // disabled.
  mesh.GetSubsets()[0].SetTexture(3, &mask);
  mask.BindStage(5, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  mesh.SetAdditive(true);
  cRenderRecord& record = Record();
  mesh.Draw({1, 1, 1, 1});
  // An additive draw sets the destination blend to ONE and afterwards restores INVSRCALPHA, so the
  // record shows exactly these two writes.
  EXPECT_EQ(RenderStateValues(record, D3DRS_DESTBLEND),
            (std::vector<uint32_t>{D3DBLEND_ONE, D3DBLEND_INVSRCALPHA}));
  size_t stage3Binds = 0;
  for (const cRecordedCall& call : record.Calls())
    stage3Binds += call.call == eRecordedCall::Texture && call.index == 3 && call.value == 1;
  EXPECT_EQ(stage3Binds, 1u) << "layer 3 went to stage 3";
  const cDeviceState& state = Device().State();
  for (uint32_t stage = 1; stage < kStageCount; ++stage) {
    EXPECT_EQ(state.textures[stage], nullptr) << stage;
  }
  EXPECT_EQ(state.stageStates[3][D3DTSS_COLOROP], uint32_t(D3DTOP_DISABLE));
  EXPECT_EQ(state.stageStates[5][D3DTSS_COLOROP], uint32_t(D3DTOP_DISABLE));

  mesh.SetAdditive(false);
  record.Clear();
  mesh.Draw({1, 1, 1, 1});
  // A non-additive draw leaves the destination blend alone entirely.
  EXPECT_TRUE(RenderStateValues(record, D3DRS_DESTBLEND).empty());
}

// Offsets count in images: in a texture twice the image's width and four times its height, an
// offset of (0.5, 1) image moves the coordinates by (0.25, 0.25) of the texture.
TEST_F(MeshDrawGlTest, LayerOffsetsMoveTheTextureMatrixInUnitsOfTheImage) {
  cMesh mesh("res.shifted");
  cDirectXTexture target(8, 8, 2, D3DPOOL_MANAGED, false);
  // The image is 4 x 2 inside an 8 x 8 texture, which gives scales of 4/8 = 0.5 and 2/8 = 0.25.
  // The offset (0.5, 1) in image units then becomes (0.5 × 0.5, 1 × 0.25) = (0.25, 0.25) in the
  // translation row.
  target.SetImageSize(4, 2);
  mesh.GetSubsets()[0].SetTexture(0, &target);
  mesh.SetTextureOffset(0.5f, 1);
  mesh.Draw({1, 1, 1, 1});
  const D3DXMATRIX& matrix = Device().State().textureMatrices[0];
  EXPECT_EQ(Device().State().textures[0], target.GetTexture());
  EXPECT_FLOAT_EQ(matrix._11, 0.5f);
  EXPECT_FLOAT_EQ(matrix._22, 0.25f);
  EXPECT_FLOAT_EQ(matrix._31, 0.25f);
  EXPECT_FLOAT_EQ(matrix._32, 0.25f);
}

// The quad's vertices follow two others in its stream, so only the right base vertex puts it in
// place. Reloading the textures replaces the texture objects; the mesh draws with the new one.
TEST_F(MeshDrawGlTest, TexturedQuadDrawsInPlaceAlsoAfterTheTexturesReload) {
  cMesh mesh("res.shifted");
  PlaceQuad();
  // The second pass runs after ReloadTextures has replaced the texture objects, so a mesh still
  // holding the old object would fail here.
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    graphics->Clear(kBlack);
    mesh.Draw({1, 1, 1, 1});
    // (32, 32) and (17, 46) lie inside pixels 16 to 47; (8, 8) and (50, 32) lie outside.
    EXPECT_EQ(PixelAt(32, 32), kRed);
    EXPECT_EQ(PixelAt(17, 46), kRed);
    EXPECT_EQ(PixelAt(8, 8), kBlack);
    EXPECT_EQ(PixelAt(50, 32), kBlack);
    cResourceITexture::ReloadTextures();
  }
}

TEST_F(MeshDrawGlTest, EffectDrawsEachSubsetInItsOwnBracketWithTheColour) {
  graphics->CheckShaders(0x200, 0x200);
  cResourceEffect tint("tint",
                       cResourceDescriptor(std::string(ENGINE_TEST_DATA) + "/effects/default_color.fx"));
  tint.Register();
  {
    cMesh mesh("res.cube");
    mesh.SetEffect("tint");
    ASSERT_NE(mesh.GetEffect(), nullptr);
    auto counts = std::make_shared<cCountingController::cCounts>();
    // The controller must see exactly one BeforeDraw for the whole mesh, although the cube draws
    // three subsets, and it must receive the mesh's effect.
    mesh.SetController(std::make_unique<cCountingController>(mesh, false, counts));
    cRenderRecord& record = Record();
    mesh.Draw({0, 1, 0, 1});
    EXPECT_EQ(counts->beforeDraws, 1);
    EXPECT_EQ(counts->lastEffect, mesh.GetEffect());
    EXPECT_EQ(IndexedDraws(record), kCubeDraws);
    // A draw program still set here would mean some subset's effect bracket was left open.
    EXPECT_EQ(Device().ProgramDraw(), nullptr) << "every bracket was closed";

    cMesh quad("res.shifted");
    quad.SetEffect("tint");
    PlaceQuad();
    graphics->Clear(kBlack);
    quad.Draw({0, 1, 0, 1});
    // The tint effect paints the quad with the colour passed to Draw, opaque green.
    EXPECT_EQ(PixelAt(32, 32), 0xFF00FF00u);
    EXPECT_EQ(PixelAt(8, 8), kBlack);
  }
  tint.Unregister();
}

TEST_F(MeshDrawGlTest, MeshWithoutVerticesDrawsNothing) {
  cMesh mesh("res.none");
  cRenderRecord& record = Record();
  mesh.Draw({1, 1, 1, 1});
  // A mesh name with no mesh records no device call at all, not even a state change.
  EXPECT_TRUE(record.Calls().empty());
}
