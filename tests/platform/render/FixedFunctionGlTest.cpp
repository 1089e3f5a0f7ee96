/*
 * Checks the device's emulation of Direct3D 9 fixed-function state on a GL back buffer. Most tests
 * clear the target, set render, texture stage, transform or light state, draw through the
 * fixture's helpers, read the back buffer and probe single pixels; two tests read the device's
 * call record instead. SetUp makes a new device for each test, but the case loops share one
 * device, so every case clears and sets its projection again.
 */
#include "RenderGlTestSupport.h"

namespace {

using FixedFunctionGlTest = cRenderGlTest;

// ARGB words with alpha in the top byte, the layout the pixel probes compare against.
constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// Clears colour to opaque black and depth to 1.0, the far end of the 0..1 depth the quads use, so
// later draws start from a known picture.
void ClearBlack(cRenderDevice& device) { device.Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0); }

TEST_F(FixedFunctionGlTest, ScissorClipsToTheTopLeftOriginRectangle) {
  ClearBlack(*device);
  UsePixelSpace();
  device->SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
  // The rectangle is left, top, right, bottom, with right and bottom exclusive, so the lit pixels
  // are columns 10..29 and rows 20..39.
  device->SetScissorRect({10, 20, 30, 40});
  Draw(Quad(0, 0, kWidth, kHeight, kWhite));
  cRenderImage image = ReadBack();
  ExpectPixel(image, 10, 20, kWhite);
  // If the rectangle were placed from the bottom edge, it would cover rows 8..27 of the 48, and
  // this row-39 probe would read black.
  ExpectPixel(image, 29, 39, kWhite);
  // Each probe is one step outside one edge: left of column 10, above row 20, then the exclusive
  // right and bottom edges.
  for (auto [x, y] : {std::pair{9u, 20u}, {10u, 19u}, {30u, 39u}, {29u, 40u}}) ExpectPixel(image, x, y, kBlack);
}

TEST_F(FixedFunctionGlTest, CullingKeepsClockwiseAndDropsCounterClockwiseByDefault) {
  struct cCase {
    const char* name;
    uint32_t cullMode;  // 0: leave the default
    bool clockwise;
    bool visible;
  };
  const cCase cases[] = {
      {"default, clockwise", 0, true, true},
      {"default, counter-clockwise", 0, false, false},
      {"CW culls clockwise", D3DCULL_CW, true, false},
      {"CW keeps counter-clockwise", D3DCULL_CW, false, true},
      {"NONE keeps both", D3DCULL_NONE, false, true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlack(*device);
    UsePixelSpace();
    if (c.cullMode != 0) device->SetRenderState(D3DRS_CULLMODE, c.cullMode);
    std::vector<cColourVertex> quad = Quad(8, 8, 24, 24, kWhite);
    // Quad yields tl, tr, br and br, bl, tl, which are clockwise on screen; swapping these pairs
    // gives tl, br, tr and br, tl, bl, which reverses both triangles.
    if (!c.clockwise) std::swap(quad[1], quad[2]), std::swap(quad[4], quad[5]);
    Draw(quad);
    // Pixel (16, 16) lies inside the 8..24 quad.
    ExpectPixel(ReadBack(), 16, 16, c.visible ? kWhite : kBlack);
    // The next case may rely on the default, so culling goes back to D3DCULL_CCW, which drops
    // counter-clockwise triangles.
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
  }
}

TEST_F(FixedFunctionGlTest, EngineQuadInYUpSpaceStaysVisible) {
  // Corners bottom-left, top-left, top-right, bottom-right with y up, drawn v, v+1, v+2, v+2, v+3, v.
  ClearBlack(*device);
  device->SetRenderState(D3DRS_LIGHTING, 0);
  // Bottom 0 and top kHeight put y = 0 at the bottom of the picture, the reverse of UsePixelSpace;
  // lighting is turned off by hand to match it.
  device->SetTransform(D3DTS_PROJECTION, OrthoOffCenter(0, kWidth, 0, kHeight, 0, 1));
  cColourVertex bl{0, 0, 0.5f, kWhite, 0, 1}, tl{0, 16, 0.5f, kWhite, 0, 0};
  cColourVertex tr{16, 16, 0.5f, kWhite, 1, 0}, br{16, 0, 0.5f, kWhite, 1, 1};
  // With y up, bl to tl to tr goes up, then right, and tr to br to bl goes down, then left: both
  // are clockwise on screen, so the default culling keeps them.
  Draw({bl, tl, tr, tr, br, bl});
  cRenderImage image = ReadBack();
  // The quad spans y 0..16 upward, which is rows 32..47 counted from the top; kHeight - 8 is row
  // 40.
  ExpectPixel(image, 8, kHeight - 8, kWhite);  // y up: the quad sits at the bottom
  // Row 8 is where the quad would land if y were not flipped.
  ExpectPixel(image, 8, 8, kBlack);
}

TEST_F(FixedFunctionGlTest, DepthTestKeepsTheNearerOfTwoQuads) {
  ClearBlack(*device);
  UsePixelSpace();
  std::vector<cColourVertex> near = Quad(0, 0, 32, 32, 0xFFFF0000u), far = Quad(0, 0, 32, 32, 0xFF00FF00u);
  for (auto& v : near) v.z = 0.2f;
  for (auto& v : far) v.z = 0.8f;
  // Red at z 0.2 is drawn first; it survives only if the depth test rejects the later green quad
  // at z 0.8, since the last draw would win otherwise.
  Draw(near);
  Draw(far);
  ExpectPixel(ReadBack(), 16, 16, 0xFFFF0000u);
}

TEST_F(FixedFunctionGlTest, AlphaBlendingAndSeparateAlphaMax) {
  ClearBlack(*device);
  UsePixelSpace();
  device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);  // diffuse alpha, no texture
  Draw(Quad(0, 0, 32, 32, 0x400000FFu));  // blending off: written as it is
  device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
  device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
  device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
  // The alpha channel gets its own equation; otherwise it would blend like colour: 0x80 * 0.5 +
  // 0x40 * 0.5 = 0x60 instead of the maximum 0x80.
  device->SetRenderState(D3DRS_SEPARATEALPHABLENDENABLE, 1);
  device->SetRenderState(D3DRS_SRCBLENDALPHA, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_DESTBLENDALPHA, D3DBLEND_ONE);
  device->SetRenderState(D3DRS_BLENDOPALPHA, D3DBLENDOP_MAX);
  // Source alpha 0x80 is 128/255, so red becomes 128 (0x80) and blue 255 * 127/255 = 127 (0x7F);
  // the tolerance of 3 absorbs that rounding.
  Draw(Quad(0, 0, 32, 32, 0x80FF0000u));
  // colour: red * 0.5 + blue * 0.5; alpha: max(0x40, 0x80)
  ExpectPixel(ReadBack(), 16, 16, 0x80800080u, 3);
}

TEST_F(FixedFunctionGlTest, ClearCoversOnlyTheViewport) {
  ClearBlack(*device);
  // X 8, Y 4, width 16 and height 8 cover columns 8..23 and rows 4..11; the probes take two inner
  // corners and the pixels one step past the left and right.
  device->SetViewport({8, 4, 16, 8, 0, 1});
  // With no rectangles, the clear covers the whole viewport, not the whole target.
  device->Clear(0, nullptr, D3DCLEAR_TARGET, kWhite, 1.0f, 0);
  cRenderImage image = ReadBack();
  ExpectPixel(image, 8, 4, kWhite);
  ExpectPixel(image, 23, 11, kWhite);
  ExpectPixel(image, 7, 4, kBlack);
  ExpectPixel(image, 24, 11, kBlack);
}

TEST_F(FixedFunctionGlTest, TextureFactorModulatesAndUnboundStagesAreWhite) {
  struct cCase {
    const char* name;
    bool whiteTexture;
    uint32_t colourOp, arg1, arg2, vertexColour, expected;
  };
  const cCase cases[] = {
      {"white texture x TFACTOR", true, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_TFACTOR, kWhite, 0x80FF0000u},
      {"no texture reads white", false, D3DTOP_SELECTARG1, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF00FF00u, kWhite},
      {"no texture x diffuse", false, D3DTOP_MODULATE, D3DTA_TEXTURE, D3DTA_DIFFUSE, 0xFF00FF00u, 0xFF00FF00u},
      {"complement of diffuse", false, D3DTOP_SELECTARG2, D3DTA_TEXTURE, D3DTA_DIFFUSE | D3DTA_COMPLEMENT,
       0xFF00FF00u, 0x00FF00FFu},
  };
  const uint32_t white = kWhite;
  // A single white texel; the row is 4 bytes.
  std::shared_ptr<cTexture> texture = MakeTexture(1, 1, D3DFMT_A8R8G8B8, &white, 4);
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlack(*device);
    UsePixelSpace();
    // Only the first case binds the texture; the others unbind stage 0, so the texture argument
    // reads the unbound white.
    device->SetTexture(0, c.whiteTexture ? texture : nullptr);
    // Set in every case, but only the first case reads the factor; 0x80FF0000 times white is the
    // factor itself.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, 0x80FF0000u);
    device->SetTextureStageState(0, D3DTSS_COLOROP, c.colourOp);
    device->SetTextureStageState(0, D3DTSS_COLORARG1, c.arg1);
    device->SetTextureStageState(0, D3DTSS_COLORARG2, c.arg2);
    // The alpha stage copies the colour stage, so each expected alpha follows the same operation
    // as the colour channels.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, c.colourOp);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG1, c.arg1);
    device->SetTextureStageState(0, D3DTSS_ALPHAARG2, c.arg2);
    Draw(Quad(0, 0, 16, 16, c.vertexColour));
    ExpectPixel(ReadBack(), 8, 8, c.expected);
  }
}

TEST_F(FixedFunctionGlTest, RecordShowsEveryForwardedStateChange) {
  device->Record().SetEnabled(true);
  device->SetRenderState(D3DRS_ZENABLE, 0);
  // Setting the same value twice gives two entries, so the record keeps repeated changes as well
  // as new ones.
  device->SetRenderState(D3DRS_ZENABLE, 0);
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  UsePixelSpace();
  Draw(Quad(0, 0, 8, 8, kWhite));
  const cRenderRecord& record = device->Record();
  EXPECT_EQ(record.Count(eRecordedCall::RenderState, D3DRS_ZENABLE), 2u);
  EXPECT_EQ(record.Count(eRecordedCall::TextureStageState, D3DTSS_COLOROP), 1u);
  // The single projection entry comes from UsePixelSpace.
  EXPECT_EQ(record.Count(eRecordedCall::Transform, D3DTS_PROJECTION), 1u);
  // For a draw, the counted field is the primitive count: Quad's 6 vertices make 2 triangles.
  EXPECT_EQ(record.Count(eRecordedCall::Draw, 2), 1u);  // two triangles
  // A stream source entry is counted by its stride.
  EXPECT_EQ(record.Count(eRecordedCall::StreamSource, sizeof(cColourVertex)), 1u);
  EXPECT_EQ(record.Count(eRecordedCall::Fvf, 0), 1u);
}

TEST_F(FixedFunctionGlTest, RecordShowsLayoutsLightsAndMaterial) {
  device->Record().SetEnabled(true);
  std::shared_ptr<cVertexDeclaration> declaration;
  const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0}, D3DDECL_END()};
  ASSERT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
  device->SetVertexDeclaration(declaration);
  device->SetIndices(nullptr);
  D3DLIGHT9 light;
  light.Type = D3DLIGHT_SPOT;
  device->SetLight(2, light);
  device->LightEnable(2, true);
  device->SetMaterial(D3DMATERIAL9());
  const std::vector<cRecordedCall>& calls = device->Record().Calls();
  // Each entry is call, index, state and value: a non-null declaration records value 1, null
  // indices record 0, the light keeps slot 2 and its type, and the enable records value 1.
  const cRecordedCall expected[] = {{eRecordedCall::VertexDeclaration, 0, 0, 1},
                                    {eRecordedCall::Indices, 0, 0, 0},
                                    {eRecordedCall::Light, 2, D3DLIGHT_SPOT, 0},
                                    {eRecordedCall::LightEnable, 2, 0, 1},
                                    {eRecordedCall::Material, 0, 0, 0}};
  // The declaration's creation adds no entry, so exactly these five appear, and the loop below
  // checks them in call order.
  ASSERT_EQ(calls.size(), std::size(expected));
  for (size_t i = 0; i < calls.size(); ++i) {
    EXPECT_EQ(calls[i].call, expected[i].call) << i;
    EXPECT_EQ(calls[i].index, expected[i].index) << i;
    EXPECT_EQ(calls[i].state, expected[i].state) << i;
    EXPECT_EQ(calls[i].value, expected[i].value) << i;
  }
}

// Lit drawing with a normal: XYZ | NORMAL.
struct cLitVertex {
  // Six floats make a 24-byte stride; when the FVF leaves out the normal, the draw still steps 24
  // bytes, so the normals are simply not read.
  float x, y, z, nx, ny, nz;
};

TEST_F(FixedFunctionGlTest, LightingFollowsTheVertexLightingEquation) {
  struct cCase {
    const char* name;
    bool withNormals;
    D3DLIGHTTYPE type;  // 0: no light
    float attenuation0, range;
    uint32_t expected;
  };
  const cCase cases[] = {
      {"ambient only without normals", false, D3DLIGHT_DIRECTIONAL, 1, 100, 0xFF336699u},
      {"directional light facing the quad", true, D3DLIGHT_DIRECTIONAL, 1, 100, 0xFF33FF99u},
      {"point light, attenuation 1/2", true, D3DLIGHT_POINT, 2, 100, 0xFF33B299u},
      {"point light out of range", true, D3DLIGHT_POINT, 2, 10, 0xFF336699u},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    ClearBlack(*device);
    // UsePixelSpace is not called here because it would turn lighting off; this y-down projection
    // spans z -100..100, and the vertices sit at z 0.5.
    device->SetTransform(D3DTS_PROJECTION, OrthoOffCenter(0, kWidth, kHeight, 0, -100, 100));
    // With white ambient, the ambient term is the material's own: 0.2, 0.4 and 0.6 become 0x33,
    // 0x66 and 0x99.
    device->SetRenderState(D3DRS_AMBIENT, 0xFFFFFFFFu);
    D3DMATERIAL9 material;
    material.Ambient = {0.2f, 0.4f, 0.6f, 1};
    material.Diffuse = {0, 1, 0, 1};
    device->SetMaterial(material);
    D3DLIGHT9 light;
    light.Type = c.type;
    light.Diffuse = {0, 0.6f, 0, 1};
    light.Direction = {0, 0, 1};
    // The light sits 20 units in front of the quad's centre; only point lights use this position.
    light.Position = {16, 16, -19.5f};
    light.Attenuation0 = c.attenuation0;
    light.Range = c.range;
    device->SetLight(0, light);
    device->LightEnable(0, true);
    std::vector<cLitVertex> quad;
    // Small, so that the vertices, where lighting is computed, lie almost straight below the light.
    for (auto [x, y] : {std::pair{14.f, 14.f}, {18.f, 14.f}, {18.f, 18.f}, {18.f, 18.f}, {14.f, 18.f}, {14.f, 14.f}}) {
      quad.push_back({x, y, 0.5f, 0, 0, -1});
    }
    // Without normals the diffuse term drops out, which leaves the ambient 0xFF336699.
    uint32_t fvf = c.withNormals ? D3DFVF_XYZ | D3DFVF_NORMAL : D3DFVF_XYZ;
    std::shared_ptr<cVertexBuffer> buffer;
    // 6 vertices of 24 bytes make 144 bytes.
    device->CreateVertexBuffer(uint32_t(quad.size() * sizeof(cLitVertex)), 0, fvf, D3DPOOL_MANAGED, &buffer);
    void* bytes = nullptr;
    buffer->Lock(0, 0, &bytes, 0);
    std::memcpy(bytes, quad.data(), quad.size() * sizeof(cLitVertex));
    buffer->Unlock();
    device->SetStreamSource(0, buffer, 0, sizeof(cLitVertex));
    device->SetFVF(fvf);
    // Two triangles from vertex 0. Directional: N.L = 1, so green = 0.4 + 0.6 = 1.0 (0xFF). Point
    // with Attenuation0 2: 0.4 + 0.6 * 0.5 * 0.99 is about 0.697, or 0xB2. With range 10, the
    // light is too far away to light the vertices.
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    // ambient: material ambient x white; diffuse: material diffuse x light x attenuation x N.L
    ExpectPixel(ReadBack(), 16, 16, c.expected, 4);
  }
}

}  // namespace
