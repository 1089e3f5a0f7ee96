/*
 * Exercises cDirectXShaderEffect on a GL-backed test device: how enabled lights and the lighting
 * switch pick a technique and fill the light arrays, how the base technique and pass brackets
 * behave, how SetTexture binds stages and offsets, and what device loss and shader support do to
 * effects. The fixture creates a 64 by 48 device, checks shaders, and points the shared
 * WorldViewProjection at a pixel-space orthographic matrix, which TearDown resets. Effects are
 * built from fixture text through a memory stream and drawn with unlit black quads. They are
 * judged by read-back pixels, the device's state and call record, and parameter values read back
 * from the effect. The last two tests use the bare device fixture so they can choose when shaders
 * are checked.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/cVertexBuffer.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/cDirectXLight.h"
#include "source/directx/cDirectXTexture.h"
#include "source/directx/shader/cDirectXShaderEffect.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/directx/shader/cResourceShaderStub.h"
#include "support/DebugCapture.h"
#include "support/EffectFixtures.h"
#include "support/GraphicsGlTestSupport.h"

namespace {

// This is the back buffer size each device is created with; every quad drawn below lies inside it.
constexpr int32_t kWidth = 64, kHeight = 48;
// Opaque black in the ARGB layout the read-back pixels use, with alpha in the top byte.
constexpr uint32_t kBlack = 0xFF000000u;

// The layout matches the FVF set in DrawQuad (position, diffuse colour, one texture coordinate
// pair), and its size is the stream stride.
struct cVertex {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

// A device with shaders, drawing in pixel space through the shared transforms.
class ShaderEffectGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    CreateDevice(kWidth, kHeight);
    graphics->CheckShaders(0x200, 0x200);
    // Maps x from 0 to 64 and y from 0 to 48 onto clip space with y growing downward, so quad
    // coordinates are back-buffer pixels; a point at (8, 8) lands on pixel (8, 8).
    D3DXMatrixOrthoOffCenterLH(&WorldViewProjection, 0, float(kWidth), float(kHeight), 0, 0, 1);
    graphics->EnableLighting(false);
  }
  // The matrix is shared state, so it is put back to its default for the next test.
  void TearDown() override { WorldViewProjection = D3DXMATRIX(); }

  static std::unique_ptr<cDirectXShaderEffect> MakeEffect(const std::string& name) {
    const std::string text = EffectFixture(name);
    cMemoryStream bytes;
    bytes.Write(text.data(), uint32_t(text.size()));
    // Create answers null for text that does not build, and every caller asserts on that.
    return cDirectXShaderEffect::Create(bytes);
  }

  // One unlit quad drawn on the device in pixel space; counted in the device's record.
  void DrawQuad(float left, float top, float right, float bottom) {
    // The vertex colour is black, so any colour in the drawn pixels comes from the effect's pass.
    const cVertex tl{left, top, 0.5f, kBlack, 0, 0}, tr{right, top, 0.5f, kBlack, 1, 0};
    const cVertex br{right, bottom, 0.5f, kBlack, 1, 1}, bl{left, bottom, 0.5f, kBlack, 0, 1};
    // Two triangles share the tl to br diagonal; six vertices match DrawPrimitive's count of two.
    const cVertex vertices[] = {tl, tr, br, br, bl, tl};
    std::shared_ptr<cVertexBuffer> buffer;
    // A fresh managed buffer is made for each quad and filled between Lock and Unlock before it is
    // bound as stream 0.
    ASSERT_EQ(Device().CreateVertexBuffer(sizeof vertices, 0, 0, D3DPOOL_MANAGED, &buffer), D3D_OK);
    void* bytes = nullptr;
    buffer->Lock(0, 0, &bytes, 0);
    std::memcpy(bytes, vertices, sizeof vertices);
    buffer->Unlock();
    Device().SetStreamSource(0, buffer, 0, sizeof(cVertex));
    Device().SetFVF(D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    Device().DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
  }

  uint32_t PixelAt(uint32_t x, uint32_t y) { return Device().ReadBackBuffer().Pixel(x, y); }

  // Reads a parameter's floats by its handle. The tests compare 16 of them: four four-component
  // light slots, or one matrix.
  static std::vector<float> Floats(cDirectXShaderEffect& effect, const char* name) {
    return effect.GetEffect().GetFloats(effect.GetParameterByName(name).Handle());
  }
};

using ShaderSupportGlTest = cGraphicsGlTest;

// The light colours (multiples of 1/255, so sums are exact) and positions of the four slots.
const D3DXVECTOR4 kColours[4] = {
    {64 / 255.0f, 0, 0, 1}, {0, 128 / 255.0f, 0, 1}, {0, 0, 32 / 255.0f, 1}, {16 / 255.0f, 16 / 255.0f, 16 / 255.0f, 1}};
// w is 1, and each light is placed by a translation to these x, y and z values.
const D3DXVECTOR4 kPositions[4] = {{1, 2, 3, 1}, {4, 5, 6, 1}, {7, 8, 9, 1}, {10, 11, 12, 1}};

}  // namespace

// The technique of the most enabled lights the effect has, with that many light positions and
// colours; the base technique when none applies or lighting is off, and then no arrays at all.
TEST_F(ShaderEffectGlTest, EnabledLightsChooseTheTechniqueAndTheArraysSent) {
  // The four lights are set up once; each case only enables the first c.lights of them.
  cDirectXLight lights[4];
  for (int slot = 0; slot < 4; ++slot) {
    lights[slot].SetDiffuse({kColours[slot].x, kColours[slot].y, kColours[slot].z, kColours[slot].w});
    D3DXMATRIX world;
    D3DXMatrixTranslation(&world, kPositions[slot].x, kPositions[slot].y, kPositions[slot].z);
    lights[slot].SetFromMatrix(world);
  }
  const struct {
    const char* file;
    bool lighting;
    int lights;
    const char* technique;
    uint32_t sent;
    // Worked example: lit_all with four lights adds every colour per channel, so red is 64+16=80
    // (0x50), green 128+16=144 (0x90) and blue 32+16=48 (0x30), giving 0xFF509030. lit_two with
    // three lights uses only two of them, so 0xFF408000 is 64 red plus 128 green. Its Base draws
    // white and lit_all's RenderNoLight draws black.
    uint32_t pixel;
  } cases[] = {
      {"lit_two", true, 3, "RenderLight2", 2, 0xFF408000u},
      {"lit_two", true, 1, "RenderLight1", 1, 0xFF400000u},
      {"lit_two", true, 0, "Base", 0, 0xFFFFFFFFu},
      {"lit_two", false, 3, "Base", 0, 0xFFFFFFFFu},
      {"lit_all", true, 4, "RenderLight4", 4, 0xFF509030u},
      {"lit_all", true, 0, "RenderNoLight", 0, kBlack},
      {"lit_all", false, 2, "RenderNoLight", 0, kBlack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " with " + std::to_string(c.lights) + (c.lighting ? " lights lit" : " lights unlit"));
    graphics->EnableLighting(c.lighting);
    // All lights are disabled first, so a case never sees lights left enabled by the case before
    // it.
    for (cDirectXLight& light : lights) light.Disable();
    for (int slot = 0; slot < c.lights; ++slot) lights[slot].Enable();
    // A new effect is made for each case, so no parameter values carry over from an earlier case.
    std::unique_ptr<cDirectXShaderEffect> effect = MakeEffect(c.file);
    ASSERT_NE(effect, nullptr);
    graphics->Clear(kBlack);
    EXPECT_TRUE(effect->NextPass());
    DrawQuad(0, 0, 16, 16);
    effect->EndPass();
    EXPECT_EQ(effect->GetAppliedTechnique(), effect->GetEffect().GetTechniqueByName(c.technique));
    // Slots past c.sent must read zero: a lit technique fills only as many slots as its light
    // count, and the base technique fills none.
    std::vector<float> positions(16, 0.0f), colours(16, 0.0f);
    std::memcpy(positions.data(), kPositions, c.sent * sizeof(D3DXVECTOR4));
    std::memcpy(colours.data(), kColours, c.sent * sizeof(D3DXVECTOR4));
    EXPECT_EQ(Floats(*effect, "g_vLightPos"), positions);
    EXPECT_EQ(Floats(*effect, "g_vLightColor"), colours);
    // (8, 8) is the centre of the 16-pixel quad.
    EXPECT_EQ(PixelAt(8, 8), c.pixel) << std::hex << PixelAt(8, 8);
  }
}

// The base technique is the first in the file, even one that cannot draw: its brackets then
// draw without effect state.
TEST_F(ShaderEffectGlTest, FirstTechniqueIsTheBaseEvenWithoutPasses) {
  std::unique_ptr<cDirectXShaderEffect> effect = MakeEffect("first_empty");
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetDefaultTechnique(), effect->GetEffect().GetTechniqueByName("Unusable"));
  // With no pass to begin, NextPass answers false and leaves no program bound for drawing.
  EXPECT_FALSE(effect->NextPass());
  EXPECT_EQ(Device().ProgramDraw(), nullptr);
  EXPECT_EQ(effect->GetAppliedTechnique(), effect->GetDefaultTechnique());
  // EndPass also answers false, so a caller's pass loop stops after this bracket.
  EXPECT_FALSE(effect->EndPass());
  EXPECT_FALSE(effect->NextPass()) << "and again on the next bracket";
}

// Each bracket draws once, with pass 0; a loop that begins passes until NextPass or EndPass
// answers false (the text renderer's) draws once per call.
TEST_F(ShaderEffectGlTest, EveryBracketDrawsOnceWithPassZero) {
  std::unique_ptr<cDirectXShaderEffect> effect = MakeEffect("two_passes");
  ASSERT_NE(effect, nullptr);
  graphics->Clear(kBlack);
  // Three brackets side by side, covering x from 0 to 16, 16 to 32 and 32 to 48.
  for (int bracket = 0; bracket < 3; ++bracket) {
    EXPECT_TRUE(effect->NextPass());
    DrawQuad(float(bracket) * 16, 0, float(bracket) * 16 + 16, 16);
    // EndPass answers false after the single pass, and the program is unbound once the bracket
    // ends.
    EXPECT_FALSE(effect->EndPass());
    EXPECT_EQ(Device().ProgramDraw(), nullptr);
  }
  // Red at each quad's centre shows that pass 0 drew every time, even though the vertices are
  // black.
  for (int bracket = 0; bracket < 3; ++bracket) EXPECT_EQ(PixelAt(bracket * 16 + 8, 8), 0xFFFF0000u) << bracket;

  cRenderRecord& record = Record();
  for (int call = 0; call < 2; ++call) {
    // The record is cleared for each call so Count sees only that call's draws.
    record.Clear();
    // The loop stops on EndPass's false, so it draws exactly once per call.
    while (effect->NextPass()) {
      DrawQuad(0, 16, 16, 32);
      if (!effect->EndPass()) break;
    }
    EXPECT_EQ(record.Count(eRecordedCall::Draw, 2), 1u) << "call " << call;
  }
}

// SetTexture binds the stage as the texture's own BindStage does and sets the stage's texture
// offset where the effect has that parameter; a null texture changes nothing.
TEST_F(ShaderEffectGlTest, SetTextureBindsTheStageAndSetsOnlyExistingOffsets) {
  // "default" includes "shaders\common.fxo", which the fx resource "common" provides.
  cResourceEffect common("common", cResourceDescriptor(std::string(ENGINE_TEST_DATA) + "/effects/common.fx"));
  // common is registered only around Create, so default's include can be found while the effect is
  // built.
  common.Register();
  std::unique_ptr<cDirectXShaderEffect> effect = MakeEffect("default");
  common.Unregister();
  ASSERT_NE(effect, nullptr);
  ASSERT_TRUE(effect->GetParameterByName("g_TextureOffset0").Exists());
  ASSERT_FALSE(effect->GetParameterByName("g_TextureOffset1").Exists());
  cDirectXTexture texture(8, 8, 2, D3DPOOL_MANAGED, false);
  // The record is taken before the first SetTexture, so any device call made by the null case
  // would show up in it.
  cRenderRecord& record = Record();
  effect->SetTexture(2, nullptr, D3DTADDRESS_CLAMP, D3DTADDRESS_CLAMP);
  EXPECT_TRUE(record.Calls().empty());

  // This effect has no g_TextureOffset1, so stage 1 only changes device state: texture, address
  // modes and SELECTARG1 as the colour op.
  effect->SetTexture(1, &texture, D3DTADDRESS_CLAMP, D3DTADDRESS_MIRROR);
  const cDeviceState& state = Device().State();
  EXPECT_EQ(state.textures[1], texture.GetTexture());
  EXPECT_EQ(state.samplerStates[1][D3DSAMP_ADDRESSU], D3DTADDRESS_CLAMP);
  EXPECT_EQ(state.samplerStates[1][D3DSAMP_ADDRESSV], D3DTADDRESS_MIRROR);
  EXPECT_EQ(state.stageStates[1][D3DTSS_COLOROP], D3DTOP_SELECTARG1);
  EXPECT_EQ(Floats(*effect, "g_TextureOffset0"), std::vector<float>(16, 0.0f)) << "stage 1 set no matrix";

  // Stage 0 does have its offset parameter, which receives the texture's matrix as 16 floats
  // starting at _11, row by row.
  effect->SetTexture(0, &texture, D3DTADDRESS_WRAP, D3DTADDRESS_WRAP);
  const D3DXMATRIX& matrix = texture.GetTextureMatrix();
  EXPECT_EQ(Floats(*effect, "g_TextureOffset0"), std::vector<float>(&matrix._11, &matrix._11 + 16));
  EXPECT_EQ(state.textures[0], texture.GetTexture());
}

// Device loss ends a begun effect, so no pass outlives the reset.
TEST_F(ShaderEffectGlTest, LostDeviceEndsTheEffect) {
  std::unique_ptr<cDirectXShaderEffect> effect = MakeEffect("default_color");
  ASSERT_NE(effect, nullptr);
  EXPECT_TRUE(effect->NextPass());
  // While a pass is begun, the device draws through this effect's program.
  EXPECT_EQ(Device().ProgramDraw(), &effect->GetEffect());
  // Resetting to the current mode goes through device loss and reset.
  graphics->ResetDevice(graphics->GetCurrentMode());
  EXPECT_EQ(Device().ProgramDraw(), nullptr);
  EXPECT_FALSE(effect->GetEffect().IsPassBegun());
  // After the reset, NextPass begins a new pass from scratch.
  EXPECT_TRUE(effect->NextPass()) << "the next bracket begins afresh";
  effect->EndPass();
}

// Without shader support every effect file is a placeholder that loads nothing.
TEST_F(ShaderSupportGlTest, WithoutShaderSupportEffectFilesArePlaceholders) {
  // The capture is set up before the device so the shader check's error line is recorded.
  cDebugCapture capture;
  // The device is created while shader reporting is off, and the flag is set back at once so that
  // later devices report shaders again.
  cRenderDevice::SetReportShaders(false);
  CreateDevice(kWidth, kHeight);
  cRenderDevice::SetReportShaders(true);
  graphics->CheckShaders(0x200, 0x200);
  // The check logs this error line and leaves fx and fxo on the placeholder kind.
  EXPECT_NE(capture.Text().find("(1097): Error: Could not initialize shaders."), std::string::npos) << capture.Text();
  for (const char* extension : {"fx", "fxo"}) {
    const std::unique_ptr<cResource> resource =
        GetResourceManager()->CreateByExtension(extension, "e", cResourceDescriptor());
    ASSERT_NE(dynamic_cast<cResourceShaderStub*>(resource.get()), nullptr) << extension;
    // A placeholder's Load succeeds without reading any file.
    EXPECT_TRUE(resource->Load());
  }
}

TEST_F(ShaderSupportGlTest, WithShaderSupportEffectFilesAreEffects) {
  CreateDevice(kWidth, kHeight);
  // Creating the device alone does not replace the placeholders; only the CheckShaders call below
  // does.
  EXPECT_NE(dynamic_cast<cResourceShaderStub*>(GetResourceManager()->Create("fx", "e", cResourceDescriptor()).get()),
            nullptr)
      << "placeholders until the check";
  graphics->CheckShaders(0x200, 0x200);
  for (const char* extension : {"fx", "fxo"}) {
    EXPECT_NE(dynamic_cast<cResourceEffect*>(
                  GetResourceManager()->CreateByExtension(extension, "e", cResourceDescriptor()).get()),
              nullptr)
        << extension;
  }
}
