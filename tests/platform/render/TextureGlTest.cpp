/*
 * Draws textured quads on the GL device and probes the back buffer to check texel sampling,
 * texture transforms, widening of 16-bit, 24-bit and DXT uploads, lock refusals, render-target
 * textures, device reset and bounds checks on draws. Most tests make stage 0's texture the only
 * source of colour and draw a quad offset by half a pixel, so that each texel lands on exactly one
 * pixel.
 */
#include "RenderGlTestSupport.h"

namespace {

using TextureGlTest = cRenderGlTest;

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

void SelectTexture(cRenderDevice& device) {
  // Relies on the stage's first argument being the texture, as it is by default in Direct3D 9.
  device.SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
}

TEST_F(TextureGlTest, PointAndLinearOneToOneQuadsReproduceTexels) {
  uint32_t texels[16];
  // Texel i has red i * 16, green 255 - i * 16 and blue i * 5, so texel 5 is 0xFF50AF19, and every
  // texel differs from its neighbours.
  for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 16) << 16 | (255 - i * 16) << 8 | (i * 5);
  // 4 texels of 4 bytes make 16 bytes per row.
  std::shared_ptr<cTexture> texture = MakeTexture(4, 4, D3DFMT_A8R8G8B8, texels, 16);
  for (uint32_t filter : {D3DTEXF_POINT, D3DTEXF_LINEAR}) {
    SCOPED_TRACE(filter);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
    UsePixelSpace();
    SelectTexture(*device);
    device->SetTexture(0, texture);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, filter);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, filter);
    // A Direct3D 9 program draws a texture 1:1 with its corners half a pixel up and left.
    Draw(Quad(-0.5f, -0.5f, 3.5f, 3.5f, kWhite));
    cRenderImage image = ReadBack();
    int tolerance = filter == D3DTEXF_POINT ? 0 : 2;  // bilinear weights are rounded
    // Texel i lands on pixel (i % 4, i / 4).
    for (uint32_t i = 0; i < 16; ++i) ExpectPixel(image, i % 4, i / 4, texels[i], tolerance);
    // The pixels just right of and below the quad stay black, so it covers exactly 4 x 4.
    ExpectPixel(image, 4, 0, kBlack, 0);
    ExpectPixel(image, 0, 4, kBlack, 0);
  }
}

TEST_F(TextureGlTest, TextureMatrixTranslationLivesInRowThree) {
  const uint32_t texels[2] = {0xFFFF0000u, 0xFF0000FFu};
  // Two texels of 4 bytes give 8 bytes per row.
  std::shared_ptr<cTexture> texture = MakeTexture(2, 1, D3DFMT_A8R8G8B8, texels, 8);
  struct cCase {
    float offsetU;
    uint32_t left, right;
  };
  for (const cCase& c : {cCase{0.0f, 0xFFFF0000u, 0xFF0000FFu}, cCase{0.5f, 0xFF0000FFu, 0xFFFF0000u}}) {
    SCOPED_TRACE(c.offsetU);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
    UsePixelSpace();
    SelectTexture(*device);
    device->SetTexture(0, texture);
    D3DXMATRIX matrix;
    // For two-component coordinates, the third row acts as the translation. With 8 pixels across 2
    // texels, pixel 1 samples u = 1.5/8, about 0.19, which is red; adding 0.5 gives 0.69, which is
    // blue. Pixel 6 at 0.81 + 0.5 wraps to 0.31, which is red.
    matrix._31 = c.offsetU;
    device->SetTransform(D3DTS_TEXTURE0, matrix);
    device->SetTextureStageState(0, D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    Draw(Quad(-0.5f, -0.5f, 7.5f, 7.5f, kWhite));
    cRenderImage image = ReadBack();
    ExpectPixel(image, 1, 4, c.left, 0);
    ExpectPixel(image, 6, 4, c.right, 0);
  }
}

TEST_F(TextureGlTest, SixteenBitAndCompressedFormatsWidenOnUpload) {
  struct cCase {
    const char* name;
    D3DFORMAT format;
    std::vector<uint8_t> bytes;  // one texel, or one 4 x 4 block
    uint32_t expected;
  };
  const cCase cases[] = {
      {"R5G6B5 red", D3DFMT_R5G6B5, {0x00, 0xF8}, 0xFFFF0000u},
      {"A1R5G5B5 transparent green", D3DFMT_A1R5G5B5, {0xE0, 0x03}, 0x0000FF00u},
      {"A4R4G4B4 half blue", D3DFMT_A4R4G4B4, {0x0F, 0x80}, 0x880000FFu},
      {"X8R8G8B8 reads opaque", D3DFMT_X8R8G8B8, {0x10, 0x20, 0x30, 0x00}, 0xFF302010u},
      {"R8G8B8", D3DFMT_R8G8B8, {0x10, 0x20, 0x30}, 0xFF302010u},
      {"DXT1 block of colour 0", D3DFMT_DXT1, {0x00, 0xF8, 0x00, 0x00, 0, 0, 0, 0}, 0xFFFF0000u},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // DXT1 needs a whole 4 x 4 block, so that texture is 4 texels wide; the other formats use one
    // texel.
    uint32_t size = c.format == D3DFMT_DXT1 ? 4 : 1;
    // The row length is the whole byte vector: one texel, or the one block row that the DXT1
    // layout copies.
    std::shared_ptr<cTexture> texture = MakeTexture(size, size, c.format, c.bytes.data(), c.bytes.size());
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
    UsePixelSpace();
    SelectTexture(*device);
    device->SetTexture(0, texture);
    // A quad from -0.5 to 0.5 covers pixel 0 only, which samples texel 0; the tolerance of 1
    // allows for rounding when narrow channels are widened.
    Draw(Quad(-0.5f, -0.5f, 0.5f, 0.5f, kWhite));
    ExpectPixel(ReadBack(), 0, 0, c.expected, 1);
  }
}

TEST_F(TextureGlTest, LockRectRefusesWhatItCannotHandOut) {
  std::shared_ptr<cTexture> texture, target;
  ASSERT_EQ(device->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture), D3D_OK);
  ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  D3DLOCKED_RECT locked;
  // A right edge of 9 lies past the width of 8.
  const RECT outside{4, 4, 9, 8};
  // The texture has one level, so level 1 does not exist.
  EXPECT_EQ(texture->LockRect(1, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(texture->LockRect(0, &locked, &outside, 0), D3DERR_INVALIDCALL);
  // A refused lock leaves pBits null.
  EXPECT_EQ(locked.pBits, nullptr);
  EXPECT_EQ(target->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  // 8 texels of 4 bytes make a pitch of 32.
  EXPECT_EQ(locked.Pitch, 32);
  EXPECT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3DERR_INVALIDCALL);  // already locked
  EXPECT_EQ(texture->UnlockRect(0), D3D_OK);
  std::shared_ptr<cTexture> none;
  for (D3DFORMAT format : {D3DFMT_V8U8, D3DFMT_YUY2}) {
    // Each unsupported format returns an error and leaves the out pointer null.
    EXPECT_NE(device->CreateTexture(8, 8, 1, 0, format, D3DPOOL_MANAGED, &none), D3D_OK);
    EXPECT_EQ(none, nullptr);
  }
  // A zero width is refused.
  EXPECT_NE(device->CreateTexture(0, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &none), D3D_OK);
}

TEST_F(TextureGlTest, RenderTargetTakesDrawsAndFillsAndFeedsTheNextDraw) {
  std::shared_ptr<cTexture> target;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target), D3D_OK);
  std::shared_ptr<cRenderSurface> backBuffer, surface = target->GetSurfaceLevel(0);
  device->GetRenderTarget(0, &backBuffer);
  // The whole surface is filled with grey before it becomes the target.
  EXPECT_EQ(device->ColorFill(surface, nullptr, 0xFF303030u), D3D_OK);
  ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
  // Only depth is cleared, so the grey fill stays.
  device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  D3DVIEWPORT9 viewport;
  // Switching the target sets the viewport to the target's 16 x 16.
  device->GetViewport(&viewport);
  EXPECT_EQ(viewport.Width, 16u);
  UsePixelSpace(16, 16);
  Draw(Quad(0, 0, 8, 8, 0xFFFF0000u));  // top-left quarter
  cRenderImage drawn = device->ReadSurface(*surface);
  ExpectPixel(drawn, 2, 2, 0xFFFF0000u);
  ExpectPixel(drawn, 12, 12, 0xFF303030u);
  // Drawn into the back buffer, the target keeps its top-left origin.
  device->SetRenderTarget(0, backBuffer);
  device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0);
  UsePixelSpace();
  SelectTexture(*device);
  device->SetTexture(0, target);
  // The 16 x 16 target is drawn 1:1 onto the back buffer.
  Draw(Quad(-0.5f, -0.5f, 15.5f, 15.5f, kWhite));
  cRenderImage image = ReadBack();
  // Red at the top-left shows the target's picture is not flipped when sampled.
  ExpectPixel(image, 2, 2, 0xFFFF0000u);
  ExpectPixel(image, 12, 12, 0xFF303030u);
}

TEST_F(TextureGlTest, ResetWaitsForDefaultPoolResourcesAndRestoresDefaults) {
  std::shared_ptr<cTexture> target;
  device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target);
  // MarkLost puts the device in the lost state, so it reports that it needs a reset.
  device->MarkLost();
  EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
  device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  D3DPRESENT_PARAMETERS parameters;
  parameters.BackBufferWidth = 32;
  parameters.BackBufferHeight = 16;
  // Reset is refused while a default-pool texture is still held.
  EXPECT_EQ(device->Reset(parameters), D3DERR_INVALIDCALL);
  // Dropping the only reference to the target lets Reset go through.
  target.reset();
  ASSERT_EQ(device->Reset(parameters), D3D_OK);
  EXPECT_EQ(device->TestCooperativeLevel(), D3D_OK);
  uint32_t cull = 0;
  device->GetRenderState(D3DRS_CULLMODE, &cull);
  // Reset brings the render state back to D3DCULL_CCW, even though D3DCULL_NONE was set earlier.
  EXPECT_EQ(cull, D3DCULL_CCW);
  cRenderImage image = ReadBack();
  // The back buffer now has the size given to Reset.
  EXPECT_EQ(image.Width(), 32u);
  EXPECT_EQ(image.Height(), 16u);
}

TEST_F(TextureGlTest, DrawsThatReadPastTheirBuffersAreRefused) {
  UsePixelSpace();
  std::vector<cColourVertex> quad = Quad(0, 0, 8, 8, kWhite);
  std::shared_ptr<cVertexBuffer> buffer = MakeVertexBuffer(quad);
  device->SetStreamSource(0, buffer, 0, sizeof(cColourVertex));
  device->SetFVF(kColourVertexFvf);
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
  // Starting at vertex 1, two triangles need vertices 1..6, but the buffer holds only 0..5.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 2), D3DERR_INVALIDCALL);
  // Last vertex 2^33 times stride 2^31 wraps to 0 in 64 bits: the range must still be refused.
  device->SetStreamSource(0, buffer, 0, 0x80000000u);
  // 2863311531 triangles make 8589934593 vertices, so the last index is 2^33.
  EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2863311531u), D3DERR_INVALIDCALL);
  device->SetStreamSource(0, buffer, 0, sizeof(cColourVertex));
  std::shared_ptr<cIndexBuffer> indices;
  // 12 bytes hold six 16-bit indices.
  ASSERT_EQ(device->CreateIndexBuffer(12, 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices), D3D_OK);
  const uint16_t values[6] = {0, 1, 2, 3, 4, 5};
  void* bytes = nullptr;
  indices->Lock(0, 0, &bytes, 0);
  std::memcpy(bytes, values, sizeof values);
  indices->Unlock();
  device->SetIndices(indices);
  // The arguments are base vertex, minimum index, vertex count, start index and primitive count.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 6, 0, 2), D3D_OK);
  // Base vertex 1 moves index 5 to vertex 6, which is past the buffer.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 1, 0, 6, 0, 2), D3DERR_INVALIDCALL);
  // Starting at index 3, six indices would read up to index 8 of 6.
  EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 6, 3, 2), D3DERR_INVALIDCALL);
  // Offset 10 plus 4 bytes reaches byte 14 of a 12-byte buffer; the refusal also sets bytes to
  // null.
  EXPECT_EQ(indices->Lock(10, 4, &bytes, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(bytes, nullptr);
}

}  // namespace
