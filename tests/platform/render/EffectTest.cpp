/*
 * Checks cEffect as D3DXCreateEffect builds it without a device. It covers which fixtures build,
 * which uniforms become parameters, and how each setter fills a parameter's floats by its GLSL
 * type. It also covers how techniques are found and made current, the order Begin, BeginPass,
 * EndPass and End need, and what messages a failed build gives. MakeEffect returns null whenever
 * the build fails, and the tests judge a build by that alone, reading GetFloats to see what a
 * setter stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/cEffect.h"
#include "support/EffectFixtures.h"

namespace {

// Reading and checking an effect needs no GL, so these run without a device.
std::unique_ptr<cEffect> MakeEffect(const std::string& text, std::string* messages = nullptr) {
  cFixtureInclude include;
  std::unique_ptr<cEffect> effect;
  std::string ignored;
  // The result code is ignored; a null messages pointer sends the text to a discarded local
  // string.
  D3DXCreateEffect(nullptr, text.data(), uint32_t(text.size()), &include, &effect, messages ? messages : &ignored);
  return effect;
}

// Holds one uniform of each kind: a mat4, a mat3, a vec2 array, a float main never reads, an int,
// a mat4 array, a vec4 array and a float. aPosition and g_Texture1 are used without a declaration
// in the blocks.
constexpr const char* kParameters = R"(
@vertex V
uniform mat4 g_mWorldViewProj;
uniform mat3 g_mNormal;
uniform vec2 g_SampleOffsets[5];
uniform float g_Unused;
uniform int g_Count;
uniform mat4 g_Bones[2];
void main() { gl_Position = g_mWorldViewProj * aPosition + vec4(g_mNormal[0] * float(g_Count), 0.0) + vec4(g_SampleOffsets[4], 0.0, 0.0) + g_Bones[1] * aPosition; }
@end
@fragment F
uniform vec4 g_vLightColor[4];
uniform float g_BlendFactor1;
out vec4 oColour;
void main() { oColour = texture(g_Texture1, vec2(0.0)) * g_BlendFactor1 + g_vLightColor[3]; }
@end
@technique T
@pass V F
)";

}  // namespace

TEST(EffectTest, EveryFixtureButTheBrokenOneBuilds) {
  for (const char* name : kEffectFixtureNames) {
    // common is skipped; every other fixture must build except broken, which must not.
    if (std::string(name) == "common") continue;
    std::string messages;
    const std::unique_ptr<cEffect> effect = MakeEffect(EffectFixture(name), &messages);
    EXPECT_EQ(effect != nullptr, std::string(name) != "broken") << name << ": " << messages;
  }
}

// Parameters are the active float, vector and matrix uniforms of the passes' programs, by name;
// samplers, integers, the layer's own uniforms and uniforms no program uses are not.
TEST(EffectTest, ParametersAreTheProgramsActiveFloatUniforms) {
  const std::unique_ptr<cEffect> effect = MakeEffect(kParameters);
  ASSERT_NE(effect, nullptr);
  for (const char* name : {"g_mWorldViewProj", "g_mNormal", "g_SampleOffsets", "g_vLightColor", "g_BlendFactor1"}) {
    EXPECT_NE(effect->GetParameterByName(0, name), 0u) << name;
  }
  // The unread float, the int, the sampler, names no block declares and the empty name all give
  // handle 0.
  for (const char* name : {"g_Unused", "g_Count", "g_Texture1", "uPixelOffset", "g_mWorld", ""}) {
    EXPECT_EQ(effect->GetParameterByName(0, name), 0u) << name;
  }
  const D3DXHANDLE colours = effect->GetParameterByName(0, "g_vLightColor");
  // A parameter's handle used as the parent finds nothing, even under the parameter's own name.
  EXPECT_EQ(effect->GetParameterByName(colours, "g_vLightColor"), 0u) << "parameters have no members";
  EXPECT_NE(effect->GetParameterByName(0, "g_mWorldViewProj"), effect->GetParameterByName(0, "g_BlendFactor1"));
}

// Each setter fills what the parameter holds and refuses what it cannot take.
TEST(EffectTest, SettersFillTheParameterByItsType) {
  const std::unique_ptr<cEffect> effect = MakeEffect(kParameters);
  ASSERT_NE(effect, nullptr);
  auto handle = [&](const char* name) { return effect->GetParameterByName(0, name); };
  D3DXMATRIX matrix;
  // Fills _11 to _44 with 1 to 16 in row order, so the expected floats show where each element
  // lands.
  for (int i = 0; i < 16; ++i) (&matrix._11)[i] = float(i + 1);
  const D3DXVECTOR4 vectors[5] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}, {17, 18, 19, 20}};
  const float floats[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

  EXPECT_EQ(effect->SetMatrix(handle("g_mWorldViewProj"), &matrix), D3D_OK);
  // Row r of the device's matrix is the GLSL matrix's column r: the floats keep their order.
  EXPECT_EQ(effect->GetFloats(handle("g_mWorldViewProj")),
            (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  EXPECT_EQ(effect->SetMatrix(handle("g_mNormal"), &matrix), D3D_OK);
  // A mat3 takes the upper-left three by three: 1, 2, 3 from the first row, then 5, 6, 7 and 9,
  // 10, 11.
  EXPECT_EQ(effect->GetFloats(handle("g_mNormal")), (std::vector<float>{1, 2, 3, 5, 6, 7, 9, 10, 11}));
  // A matrix array takes one matrix per element, as many as it holds.
  D3DXMATRIX bones[3];
  // g_Bones holds two matrices, so bones[2] is dropped, and the default-made bones[0] yields the
  // identity floats expected.
  bones[1] = matrix;
  bones[2] = matrix;
  EXPECT_EQ(effect->SetMatrixArray(handle("g_Bones"), bones, 3), D3D_OK);
  EXPECT_EQ(effect->GetFloats(handle("g_Bones")), (std::vector<float>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1,
                                                                      1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  // One matrix overwrites only element 0: float 1 becomes 2 where the identity had 0, while float
  // 17, element 1's second value, keeps the 2 from bones[1].
  EXPECT_EQ(effect->SetMatrixArray(handle("g_Bones"), &matrix, 1), D3D_OK);
  EXPECT_EQ(effect->GetFloats(handle("g_Bones"))[1], 2.0f) << "the first element changes";
  EXPECT_EQ(effect->GetFloats(handle("g_Bones"))[17], 2.0f) << "the second keeps its matrix";
  EXPECT_EQ(effect->SetMatrixArray(handle("g_SampleOffsets"), bones, 1), D3DERR_INVALIDCALL);

  // Five vectors into a vec4[4] store four of them, 16 floats, and drop the fifth.
  EXPECT_EQ(effect->SetVectorArray(handle("g_vLightColor"), vectors, 5), D3D_OK);
  EXPECT_EQ(effect->GetFloats(handle("g_vLightColor")),
            (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
  // SetVector fills only x and y of element 0; float 2, element 1's x, keeps its starting zero.
  EXPECT_EQ(effect->SetVector(handle("g_SampleOffsets"), &vectors[4]), D3D_OK);
  EXPECT_EQ(effect->GetFloats(handle("g_SampleOffsets"))[0], 17.0f);
  EXPECT_EQ(effect->GetFloats(handle("g_SampleOffsets"))[1], 18.0f);
  EXPECT_EQ(effect->GetFloats(handle("g_SampleOffsets"))[2], 0.0f) << "a vec2 takes two components";
  // Twelve floats into vec2[5] keep the first ten.
  EXPECT_EQ(effect->SetFloatArray(handle("g_SampleOffsets"), floats, 12), D3D_OK);
  EXPECT_EQ(effect->GetFloats(handle("g_SampleOffsets")), (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(effect->SetFloat(handle("g_BlendFactor1"), 0.25f), D3D_OK);
  EXPECT_EQ(effect->GetFloats(handle("g_BlendFactor1")), std::vector<float>{0.25f});

  // Kind mismatches, handle 0 and a handle no parameter has are all refused.
  EXPECT_EQ(effect->SetMatrix(handle("g_vLightColor"), &matrix), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->SetVector(handle("g_mWorldViewProj"), &vectors[0]), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->SetFloat(0, 1.0f), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->SetVector(0x7FFF, &vectors[0]), D3DERR_INVALIDCALL);
}

TEST(EffectTest, TechniquesAreFoundByNameAndTheFirstIsCurrent) {
  const std::unique_ptr<cEffect> effect = MakeEffect(EffectFixture("lit_two"));
  ASSERT_NE(effect, nullptr);
  const D3DXHANDLE base = effect->GetTechniqueByName("Base");
  const D3DXHANDLE two = effect->GetTechniqueByName("RenderLight2");
  EXPECT_NE(base, 0u);
  EXPECT_NE(two, 0u);
  EXPECT_NE(base, two);
  EXPECT_EQ(effect->GetTechniqueByName("RenderNoLight"), 0u);
  EXPECT_EQ(effect->GetCurrentTechnique(), base);

  EXPECT_EQ(effect->SetTechnique(two), D3D_OK);
  EXPECT_EQ(effect->GetCurrentTechnique(), two);
  // Handle 0, a parameter's handle and one past the techniques are refused, and the current
  // technique stays as it was.
  for (D3DXHANDLE wrong : {D3DXHANDLE(0), effect->GetParameterByName(0, "g_cColor"), two + 10}) {
    EXPECT_EQ(effect->SetTechnique(wrong), D3DERR_INVALIDCALL) << wrong;
  }
  EXPECT_EQ(effect->GetCurrentTechnique(), two);
}

// Begin gives the pass count and holds the technique until End; passes need the GL thread.
TEST(EffectTest, BeginAndEndBracketTheCurrentTechnique) {
  const std::unique_ptr<cEffect> effect = MakeEffect(EffectFixture("two_passes"));
  ASSERT_NE(effect, nullptr);
  uint32_t passes = 0;
  EXPECT_EQ(effect->Begin(&passes, 0), D3D_OK);
  EXPECT_EQ(passes, 2u);
  // While begun, a second Begin and SetTechnique are refused; BeginPass fails without a device,
  // and EndPass fails with no pass begun.
  EXPECT_EQ(effect->Begin(&passes, 0), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->SetTechnique(effect->GetTechniqueByName("Render")), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->BeginPass(0), D3DERR_INVALIDCALL) << "no device, no GL thread";
  EXPECT_EQ(effect->EndPass(), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->End(), D3D_OK);
  // A second End is refused, but Begin works again once End has run.
  EXPECT_EQ(effect->End(), D3DERR_INVALIDCALL);
  EXPECT_EQ(effect->Begin(&passes, 0), D3D_OK);

  const std::unique_ptr<cEffect> empty = MakeEffect(EffectFixture("first_empty"));
  ASSERT_NE(empty, nullptr);
  // first_empty's current technique has no pass, and Begin still succeeds, reporting 0.
  EXPECT_EQ(empty->Begin(&passes, 0), D3D_OK);
  EXPECT_EQ(passes, 0u);
}

// A file that does not build gives no effect and says why: the compiler's log, or the
// container's fault.
TEST(EffectTest, FilesThatDoNotBuildGiveMessagesAndNoEffect) {
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {EffectFixture("broken"), "'undeclared' : undeclared identifier"},
      {"@vertex V\nvoid main() {}\n@end\n@fragment F\nout vec4 o;\nvoid main() { o = vec4(1.0); }\n@end\n"
       "@technique T\n@pass V F\n@technique U\n@pass V G\n",
       "effect(11): no fragment block G"},
      {"@vertex V\nuniform vec4 g_x;\nvoid main() { gl_Position = g_x; }\n@end\n"
       "@fragment F\nuniform float g_x;\nout vec4 o;\nvoid main() { o = vec4(g_x); }\n@end\n@technique T\n@pass V F\n",
       "g_x"},
      {"@vertex V\n@include missing.fx\n@end\n@technique T\n", "cannot include 'missing.fx'"},
      {"", "the effect has no technique"},
  };
  for (const auto& c : cases) {
    std::string messages;
    EXPECT_EQ(MakeEffect(c.text, &messages), nullptr) << c.text;
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.text << "\ngave: " << messages;
  }
}

TEST(EffectTest, ProgramsNameTheFileLinesOfTheirMessages) {
  std::string messages;
  EXPECT_EQ(MakeEffect(EffectFixture("broken"), &messages), nullptr);
  EXPECT_NE(messages.find("program Transform + Broken"), std::string::npos) << messages;
  EXPECT_NE(messages.find(":10:"), std::string::npos) << "the fault is on line 10 of the file\n" << messages;
}
