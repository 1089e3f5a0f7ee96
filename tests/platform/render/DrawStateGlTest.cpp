// The device remembers what it set in GL and sends only changes; these draws check that nothing
// it remembers goes stale: state changes between draws, clears and fills, render-target
// switches, resets, objects deleted and made again (GL re-uses their names), and GL calls made
// outside the device.

#include <functional>

#include "RenderGlTestSupport.h"
#include "platform/render/GlApi.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u;
constexpr uint32_t kBlue = 0xFF0000FFu, kYellow = 0xFFFFFF00u;

class DrawStateGlTest : public cRenderGlTest {
 protected:
  void SetUp() override {
    cRenderGlTest::SetUp();
    ASSERT_NE(device, nullptr);
    UsePixelSpace();
  }

  std::shared_ptr<cTexture> SolidTexture(uint32_t argb) { return MakeTexture(1, 1, D3DFMT_A8R8G8B8, &argb, 4); }

  void ClearBlack() { device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0); }

  // The whole target in white: what lands is the texture stage's result.
  void DrawWholeTarget() { Draw(Quad(0, 0, float(kWidth), float(kHeight), kWhite)); }

  // An indexed draw of the rectangle from a new vertex and index buffer, made after the device
  // let go of the last ones, so GL may give the new buffers their names.
  void DrawIndexedQuad(float left, float top, float right, float bottom) {
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    std::vector<cColourVertex> corners = Quad(left, top, right, bottom, kWhite);
    std::shared_ptr<cVertexBuffer> vertices = MakeVertexBuffer({corners[0], corners[1], corners[2], corners[4]});
    const uint16_t order[] = {0, 1, 2, 2, 3, 0};
    std::shared_ptr<cIndexBuffer> indices;
    ASSERT_EQ(device->CreateIndexBuffer(sizeof order, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices),
              D3D_OK);
    void* bytes = nullptr;
    ASSERT_EQ(indices->Lock(0, 0, &bytes, 0), D3D_OK);
    std::memcpy(bytes, order, sizeof order);
    indices->Unlock();
    device->SetStreamSource(0, vertices, 0, sizeof(cColourVertex));
    device->SetFVF(kColourVertexFvf);
    device->SetIndices(indices);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 4, 0, 2), D3D_OK);
  }
};

// Each step changes one thing, then the same quad is drawn again over a black target; the picture
// must follow the change, inside the top-left corner and at the bottom right.
TEST_F(DrawStateGlTest, EveryDrawFollowsTheStateChangedBeforeIt) {
  std::shared_ptr<cTexture> red = SolidTexture(kRed), green = SolidTexture(kGreen);
  struct {
    const char* change;
    std::function<void(cRenderDevice&)> apply;
    uint32_t topLeft, bottomRight;
  } steps[] = {
      {"red texture", [&](cRenderDevice& d) { d.SetTexture(0, red); }, kRed, kRed},
      {"green texture", [&](cRenderDevice& d) { d.SetTexture(0, green); }, kGreen, kGreen},
      {"texture factor as the argument",
       [](cRenderDevice& d) {
         d.SetRenderState(D3DRS_TEXTUREFACTOR, kBlue);
         d.SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
       },
       kBlue, kBlue},
      {"another texture factor", [](cRenderDevice& d) { d.SetRenderState(D3DRS_TEXTUREFACTOR, kYellow); }, kYellow,
       kYellow},
      {"red and alpha writes only", [](cRenderDevice& d) { d.SetRenderState(D3DRS_COLORWRITEENABLE, 0x9); }, kRed,
       kRed},
      {"all writes, scissored",
       [](cRenderDevice& d) {
         d.SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
         d.SetRenderState(D3DRS_SCISSORTESTENABLE, 1);
         d.SetScissorRect({0, 0, 16, 16});
       },
       kYellow, kBlack},
      {"scissor off", [](cRenderDevice& d) { d.SetRenderState(D3DRS_SCISSORTESTENABLE, 0); }, kYellow, kYellow},
      {"clockwise culled", [](cRenderDevice& d) { d.SetRenderState(D3DRS_CULLMODE, D3DCULL_CW); }, kBlack, kBlack},
      {"no culling", [](cRenderDevice& d) { d.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE); }, kYellow, kYellow},
      {"half viewport", [](cRenderDevice& d) { d.SetViewport({0, 0, kWidth / 2, kHeight / 2, 0, 1}); }, kYellow,
       kBlack},
      {"whole viewport", [](cRenderDevice& d) { d.SetViewport({0, 0, kWidth, kHeight, 0, 1}); }, kYellow, kYellow},
      {"moved right by the world transform",
       [](cRenderDevice& d) {
         D3DXMATRIX moved;
         D3DXMatrixTranslation(&moved, 32, 0, 0);
         d.SetTransform(D3DTS_WORLD, moved);
       },
       kBlack, kYellow},
      {"half-transparent over black",
       [](cRenderDevice& d) {
         d.SetTransform(D3DTS_WORLD, D3DXMATRIX());
         d.SetRenderState(D3DRS_TEXTUREFACTOR, 0x80FFFF00u);
         d.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TFACTOR);
         d.SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
         d.SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
         d.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
       },
       0xBF808000u, 0xBF808000u},  // alpha blends by the same factors: 0.5 * 0.5 + 0.5 * 1
      {"blending off", [](cRenderDevice& d) { d.SetRenderState(D3DRS_ALPHABLENDENABLE, 0); }, 0x80FFFF00u,
       0x80FFFF00u},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.change);
    ClearBlack();
    step.apply(*device);
    DrawWholeTarget();
    cRenderImage image = ReadBack();
    ExpectPixel(image, 4, 4, step.topLeft);
    ExpectPixel(image, kWidth - 4, kHeight - 4, step.bottomRight);
  }
}

// A clear or fill opens every write mask; the next draw must close them again by itself.
TEST_F(DrawStateGlTest, ClearsAndFillsBetweenDrawsLeaveTheDrawStateAlone) {
  constexpr uint32_t kCyan = 0xFF00FFFFu;
  device->SetTexture(0, SolidTexture(kCyan));
  device->SetRenderState(D3DRS_COLORWRITEENABLE, 0x2);  // green only
  ClearBlack();
  DrawWholeTarget();
  device->Clear(0, nullptr, D3DCLEAR_TARGET, kRed, 1.0f, 0);
  DrawWholeTarget();
  ExpectPixel(ReadBack(), 4, 4, kYellow);

  std::shared_ptr<cRenderSurface> backBuffer;
  device->GetRenderTarget(0, &backBuffer);
  RECT corner{kWidth - 8, kHeight - 8, kWidth, kHeight};
  device->ColorFill(backBuffer, &corner, kBlack);
  DrawWholeTarget();
  cRenderImage image = ReadBack();
  ExpectPixel(image, kWidth - 2, kHeight - 2, kGreen);
  ExpectPixel(image, 4, 4, kYellow);
}

TEST_F(DrawStateGlTest, RenderTargetSwitchesAndResetsDrawIntoTheRightPicture) {
  std::shared_ptr<cTexture> target;
  ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target),
            D3D_OK);
  std::shared_ptr<cRenderSurface> backBuffer, surface = target->GetSurfaceLevel(0);
  device->GetRenderTarget(0, &backBuffer);
  device->SetTexture(0, SolidTexture(kRed));
  ClearBlack();
  DrawWholeTarget();
  ASSERT_EQ(device->SetRenderTarget(0, surface), D3D_OK);
  device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
  UsePixelSpace(16, 16);
  device->SetTexture(0, SolidTexture(kGreen));
  Draw(Quad(0, 0, 8, 16, kWhite));
  device->SetRenderTarget(0, backBuffer);
  UsePixelSpace();
  device->SetTexture(0, target);
  Draw(Quad(0, 0, 16, 16, kWhite));
  cRenderImage image = ReadBack();
  ExpectPixel(image, 4, 4, kGreen);
  ExpectPixel(image, 12, 4, kBlack);
  ExpectPixel(image, kWidth - 4, kHeight - 4, kRed);
  ExpectPixel(device->ReadSurface(*surface), 12, 4, kBlack);

  // A reset makes a new back buffer and returns every state to its default.
  device->SetTexture(0, nullptr);
  surface.reset(), target.reset(), backBuffer.reset();
  D3DPRESENT_PARAMETERS parameters;
  parameters.BackBufferWidth = kWidth;
  parameters.BackBufferHeight = kHeight;
  ASSERT_EQ(device->Reset(parameters), D3D_OK);
  UsePixelSpace();
  ClearBlack();
  device->SetTexture(0, SolidTexture(kBlue));
  DrawWholeTarget();
  image = ReadBack();
  ExpectPixel(image, 4, 4, kBlue);
  ExpectPixel(image, kWidth - 4, kHeight - 4, kBlue);
}

// GL hands a deleted object's name to the next one made, so a remembered binding by name alone
// would keep the new object unbound.
TEST_F(DrawStateGlTest, ObjectsMadeAgainAfterDeletionDrawTheirOwnContents) {
  std::shared_ptr<cTexture> texture = SolidTexture(kRed);
  device->SetTexture(0, texture);
  ClearBlack();
  DrawIndexedQuad(0, 0, kWidth / 2, kHeight);
  ExpectPixel(ReadBack(), 4, 4, kRed);

  device->SetTexture(0, nullptr);
  texture = SolidTexture(kGreen);
  device->SetTexture(0, texture);
  ClearBlack();
  DrawIndexedQuad(kWidth / 2, 0, kWidth, kHeight);
  cRenderImage image = ReadBack();
  ExpectPixel(image, 4, 4, kBlack);
  ExpectPixel(image, kWidth - 4, 4, kGreen);

  // New contents of the same texture are uploaded at the next draw.
  D3DLOCKED_RECT locked;
  ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
  *static_cast<uint32_t*>(locked.pBits) = kBlue;
  texture->UnlockRect(0);
  ClearBlack();
  DrawIndexedQuad(0, 0, kWidth, kHeight);
  ExpectPixel(ReadBack(), 4, 4, kBlue);
}

// A texture uploaded for stage 1 is bound on the active unit while it uploads; stage 0's texture
// must still be the one sampled by stage 0.
TEST_F(DrawStateGlTest, AnUploadForOneStageLeavesTheOtherStagesTexturesBound) {
  device->SetTexture(0, SolidTexture(kRed));
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
  ClearBlack();
  DrawWholeTarget();
  device->SetTexture(1, SolidTexture(kGreen));
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
  device->SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
  DrawWholeTarget();
  ExpectPixel(ReadBack(), 4, 4, kYellow);
}

TEST_F(DrawStateGlTest, GlCallsOutsideTheDeviceAreForgottenWhenItIsTold) {
  device->SetTexture(0, SolidTexture(kRed));
  ClearBlack();
  DrawWholeTarget();
  GLuint otherFramebuffer = 0, otherArray = 0;
  glGenFramebuffers(1, &otherFramebuffer);
  glGenVertexArrays(1, &otherArray);
  glBindFramebuffer(GL_FRAMEBUFFER, otherFramebuffer);
  glBindVertexArray(otherArray);
  glUseProgram(0);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, 1, 1);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  device->ForgetGlState();
  ClearBlack();
  DrawWholeTarget();
  cRenderImage image = ReadBack();
  ExpectPixel(image, 4, 4, kRed);
  ExpectPixel(image, kWidth - 4, kHeight - 4, kRed);
  glDeleteVertexArrays(1, &otherArray);
  glDeleteFramebuffers(1, &otherFramebuffer);
}

}  // namespace
