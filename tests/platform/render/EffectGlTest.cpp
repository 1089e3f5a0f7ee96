#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/GlApi.h"
#include "platform/render/GlResources.h"
#include "platform/render/cEffect.h"
#include "RenderGlTestSupport.h"
#include "support/EffectFixtures.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;

class EffectGlTest : public cRenderGlTest {
 protected:
  std::unique_ptr<cEffect> MakeEffect(const std::string& name) {
    const std::string text = EffectFixture(name);
    cFixtureInclude include;
    std::unique_ptr<cEffect> effect;
    std::string messages;
    EXPECT_EQ(D3DXCreateEffect(device.get(), text.data(), uint32_t(text.size()), &include, &effect, &messages), D3D_OK)
        << messages;
    return effect;
  }

  void ClearTarget() { device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBlack, 1.0f, 0); }

  // Pixel space through the effect's g_mWorldViewProj (world and view are identity).
  void SetPixelSpace(cEffect& effect) {
    const D3DXMATRIX projection = OrthoOffCenter(0, float(kWidth), float(kHeight), 0, 0, 1);
    effect.SetMatrix(effect.GetParameterByName(0, "g_mWorldViewProj"), &projection);
  }

  void SetColour(cEffect& effect, float r, float g, float b, float a) {
    const float colour[4] = {r, g, b, a};
    effect.SetFloatArray(effect.GetParameterByName(0, "g_cColor"), colour, 4);
  }

  // "default_color" in pixel space with its pass begun, on a cleared target.
  std::unique_ptr<cEffect> BeginColourPass() {
    UsePixelSpace();
    std::unique_ptr<cEffect> effect = MakeEffect("default_color");
    if (effect == nullptr) return nullptr;
    SetPixelSpace(*effect);
    ClearTarget();
    uint32_t passes = 0;
    EXPECT_EQ(effect->Begin(&passes, 0), D3D_OK);
    EXPECT_EQ(effect->BeginPass(0), D3D_OK);
    return effect;
  }

  // Draws the vertices inside pass `pass` of the current technique.
  void DrawInPass(cEffect& effect, const std::vector<cColourVertex>& vertices, uint32_t pass = 0) {
    uint32_t passes = 0;
    ASSERT_EQ(effect.Begin(&passes, 0), D3D_OK);
    ASSERT_EQ(effect.BeginPass(pass), D3D_OK);
    Draw(vertices);
    EXPECT_EQ(effect.EndPass(), D3D_OK);
    EXPECT_EQ(effect.End(), D3D_OK);
  }

  // A 4 x 4 texture of distinct opaque colours.
  std::shared_ptr<cTexture> MakeChecker() {
    std::vector<uint32_t> texels(16);
    for (uint32_t i = 0; i < 16; ++i) texels[i] = 0xFF000000u | (i * 16) << 16 | (255 - i * 16) << 8 | (i % 4) * 80;
    return MakeTexture(4, 4, D3DFMT_A8R8G8B8, texels.data(), 16);
  }

  void UsePointSampling() {
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
  }
};

std::vector<cColourVertex> Join(std::vector<cColourVertex> a, const std::vector<cColourVertex>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// The "default" effect draws texture 0 times g_cColor on exactly the pixels, and with the colours,
// of the fixed-function stage modulating the texture with the same colour as texture factor:
// edges on pixel centres and between them included.
TEST_F(EffectGlTest, DefaultEffectCoversTheFixedFunctionQuadsPixels) {
  UsePixelSpace();
  UsePointSampling();
  device->SetTexture(0, MakeChecker());
  const std::vector<cColourVertex> quads =
      Join(Quad(10, 6, 42, 38, 0xFFFFFFFFu), Quad(3.5f, 40.5f, 20.5f, 46, 0xFFFFFFFFu));
  const float r = 128 / 255.0f, g = 1.0f, b = 64 / 255.0f;

  device->SetRenderState(D3DRS_TEXTUREFACTOR, 0xFF80FF40u);
  device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
  device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
  device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
  ClearTarget();
  Draw(quads);
  const cRenderImage fixed = ReadBack();

  std::unique_ptr<cEffect> effect = MakeEffect("default");
  ASSERT_NE(effect, nullptr);
  SetPixelSpace(*effect);
  SetColour(*effect, r, g, b, 1.0f);
  ClearTarget();
  DrawInPass(*effect, quads);
  const cRenderImage shaded = ReadBack();

  ExpectPixel(shaded, 11, 7, fixed.Pixel(11, 7), 0);
  EXPECT_NE(fixed.Pixel(11, 7), kBlack);
  int differing = 0;
  for (uint32_t y = 0; y < kHeight; ++y) {
    for (uint32_t x = 0; x < kWidth; ++x) differing += !shaded.PixelNear(x, y, fixed.Pixel(x, y), 1);
  }
  EXPECT_EQ(differing, 0);
  if (differing != 0) {
    shaded.WritePng("test_output/EffectGlTest.shaded.png");
    fixed.WritePng("test_output/EffectGlTest.fixed.png");
  }
}

// Only a begun pass draws with its program; after EndPass draws are fixed-function again, and
// values set between draws of one pass reach the next draw.
TEST_F(EffectGlTest, BegunPassDrawsWithItsProgramAndItsLatestValues) {
  std::unique_ptr<cEffect> effect = BeginColourPass();
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->IsPassBegun());
  SetColour(*effect, 1, 0, 0, 1);
  Draw(Quad(0, 0, 16, 16, 0xFF00FF00u));
  SetColour(*effect, 0, 0, 1, 1);
  Draw(Quad(16, 0, 32, 16, 0xFF00FF00u));
  EXPECT_EQ(effect->End(), D3D_OK) << "End closes the open pass too";
  EXPECT_FALSE(effect->IsPassBegun());
  EXPECT_EQ(device->ProgramDraw(), nullptr);
  Draw(Quad(32, 0, 48, 16, 0xFF00FF00u));

  const cRenderImage image = ReadBack();
  ExpectPixel(image, 8, 8, 0xFFFF0000u);
  ExpectPixel(image, 24, 8, 0xFF0000FFu);
  ExpectPixel(image, 40, 8, 0xFF00FF00u);
}

TEST_F(EffectGlTest, EachPassDrawsWithItsOwnProgram) {
  UsePixelSpace();
  std::unique_ptr<cEffect> effect = MakeEffect("two_passes");
  ASSERT_NE(effect, nullptr);
  SetPixelSpace(*effect);
  ClearTarget();
  DrawInPass(*effect, Quad(0, 0, 16, 16, 0xFFFFFFFFu), 0);
  DrawInPass(*effect, Quad(16, 0, 32, 16, 0xFFFFFFFFu), 1);
  const cRenderImage image = ReadBack();
  ExpectPixel(image, 8, 8, 0xFFFF0000u);
  ExpectPixel(image, 24, 8, 0xFF00FF00u);
}

// A value set again unchanged is not sent to GL again (a colour written into the program
// behind the effect's back stays), a changed one is; a parameter set for the first time is sent
// whatever its value, even one equal to the zeros the effect starts from (g_TextureOffset0
// starts as the identity in the program: zeros make every vertex sample texel (0, 0)).
TEST_F(EffectGlTest, ValuesReachTheProgramOnlyWhenTheyChange) {
  std::unique_ptr<cEffect> colour = BeginColourPass();
  ASSERT_NE(colour, nullptr);
  SetColour(*colour, 1, 0, 0, 1);
  Draw(Quad(0, 0, 16, 16, 0xFFFFFFFFu));
  GLint program = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glUniform4f(glGetUniformLocation(GLuint(program), "g_cColor"), 0, 1, 0, 1);
  SetColour(*colour, 1, 0, 0, 1);
  Draw(Quad(16, 0, 32, 16, 0xFFFFFFFFu));
  SetColour(*colour, 0, 0, 1, 1);
  Draw(Quad(32, 0, 48, 16, 0xFFFFFFFFu));
  EXPECT_EQ(colour->End(), D3D_OK);
  const cRenderImage image = ReadBack();
  ExpectPixel(image, 8, 8, 0xFFFF0000u);
  // The same red again was not sent: the colour written behind the effect's back stayed.
  ExpectPixel(image, 24, 8, 0xFF00FF00u);
  ExpectPixel(image, 40, 8, 0xFF0000FFu);

  UsePointSampling();
  device->SetTexture(0, MakeChecker());
  std::unique_ptr<cEffect> textured = MakeEffect("default");
  ASSERT_NE(textured, nullptr);
  SetPixelSpace(*textured);
  SetColour(*textured, 1, 1, 1, 1);
  D3DXMATRIX zeros;
  D3DXMatrixScaling(&zeros, 0, 0, 0);
  zeros._44 = 0;
  textured->SetMatrix(textured->GetParameterByName(0, "g_TextureOffset0"), &zeros);
  ClearTarget();
  DrawInPass(*textured, Quad(0, 0, 32, 32, 0xFFFFFFFFu));
  const cRenderImage sampled = ReadBack();
  ExpectPixel(sampled, 28, 28, sampled.Pixel(2, 2), 0);
  EXPECT_NE(sampled.Pixel(2, 2), kBlack);
}

// Units 0 to 3 carry the textures of stages 0 to 3, whatever the stages' operations say.
TEST_F(EffectGlTest, SamplersReadTheTexturesOfTheirStages) {
  const uint32_t red = 0xFFFF0000u, blue = 0xFF0000FFu;
  device->SetTexture(0, MakeTexture(1, 1, D3DFMT_A8R8G8B8, &red, 4));
  device->SetTexture(1, MakeTexture(1, 1, D3DFMT_A8R8G8B8, &blue, 4));
  device->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_DISABLE);
  std::unique_ptr<cEffect> effect = MakeEffect("textureblender");
  ASSERT_NE(effect, nullptr);
  ClearTarget();
  // The full-screen quad: clip-space corners.
  DrawInPass(*effect, {{-1, -1, 0, kBlack, 0, 1}, {-1, 1, 0, kBlack, 0, 0}, {1, 1, 0, kBlack, 1, 0},
                       {1, 1, 0, kBlack, 1, 0}, {1, -1, 0, kBlack, 1, 1}, {-1, -1, 0, kBlack, 0, 1}});
  ExpectPixel(ReadBack(), 32, 24, 0xFF7F007Fu, 1);
}

// Effects are made on loader threads; their passes begin only on the GL thread.
TEST_F(EffectGlTest, EffectsMadeOnOtherThreadsDrawOnTheGlThreadOnly) {
  UsePixelSpace();
  std::unique_ptr<cEffect> effect;
  HRESULT refused = D3D_OK;
  std::thread loader([&] {
    effect = MakeEffect("default_color");
    uint32_t passes = 0;
    effect->Begin(&passes, 0);
    refused = effect->BeginPass(0);
    effect->End();
  });
  loader.join();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(refused, D3DERR_INVALIDCALL);
  SetPixelSpace(*effect);
  SetColour(*effect, 0, 1, 0, 1);
  ClearTarget();
  DrawInPass(*effect, Quad(0, 0, 16, 16, 0xFFFFFFFFu));
  ExpectPixel(ReadBack(), 8, 8, 0xFF00FF00u);
}

// Textures, buffers and effect programs may outlive the device they were drawn with, whose GL
// context takes their names with it. Released under the next device, they delete nothing there,
// and what that device drew with does not change.
TEST_F(EffectGlTest, ObjectsThatOutliveTheirDeviceDeleteNothingInTheNextOne) {
  struct cDrawn {
    std::shared_ptr<cTexture> texture;
    std::shared_ptr<cVertexBuffer> quad;
    std::unique_ptr<cEffect> effect;
  };
  // The same steps on each device, so that the GL names come out alike where the driver hands
  // them out in order.
  const auto drawOnce = [&](cDrawn& drawn) {
    ClearTarget();
    UsePixelSpace();
    device->SetTexture(0, drawn.texture);
    SetPixelSpace(*drawn.effect);
    SetColour(*drawn.effect, 1, 1, 1, 1);
    uint32_t passes = 0;
    ASSERT_EQ(drawn.effect->Begin(&passes, 0), D3D_OK);
    ASSERT_EQ(drawn.effect->BeginPass(0), D3D_OK);
    device->SetStreamSource(0, drawn.quad, 0, sizeof(cColourVertex));
    device->SetFVF(kColourVertexFvf);
    EXPECT_EQ(device->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2), D3D_OK);
    drawn.effect->EndPass();
    drawn.effect->End();
  };
  const auto makeAndDraw = [&](uint32_t texel) {
    cDrawn drawn{MakeTexture(1, 1, D3DFMT_A8R8G8B8, &texel, 4), MakeVertexBuffer(Quad(0, 0, 16, 16, 0xFFFFFFFFu)),
                 MakeEffect("default")};
    if (drawn.effect != nullptr) drawOnce(drawn);
    return drawn;
  };
  constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
  cDrawn first = makeAndDraw(kRed);
  ASSERT_NE(first.effect, nullptr);
  ExpectPixel(ReadBack(), 8, 8, kRed);

  ASSERT_NO_FATAL_FAILURE(MakeDevice());
  cDrawn second = makeAndDraw(kBlue);
  ASSERT_NE(second.effect, nullptr);
  ExpectPixel(ReadBack(), 8, 8, kBlue);
  // The buffer just drawn moves into the pool, giving its own name back.
  device->Present();

  const uint32_t textureChanges = GlBindingChanges(eGlBinding::Texture);
  const uint32_t bufferChanges = GlBindingChanges(eGlBinding::Buffer);
  first = cDrawn();
  device->Present();
  EXPECT_EQ(GlBindingChanges(eGlBinding::Texture), textureChanges) << "a texture name was deleted";
  EXPECT_EQ(GlBindingChanges(eGlBinding::Buffer), bufferChanges) << "a buffer name was deleted";
  drawOnce(second);
  ExpectPixel(ReadBack(), 8, 8, kBlue);
}
