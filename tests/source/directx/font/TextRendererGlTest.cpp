#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/FontWriter.h"
#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cCamera.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cResourceFont.h"
#include "source/directx/font/cTextLayout.h"
#include "source/directx/shader/cResourceEffect.h"
#include "support/DebugCapture.h"
#include "support/PixelExpect.h"
#include "support/TextGlTestSupport.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kTolerance = 2;

// The texture factor and the effect colour multiply each channel.
uint32_t Tinted(uint32_t pixel, const cColor& colour) {
  const float factors[4] = {colour.b, colour.g, colour.r, colour.a};
  uint32_t tinted = 0;
  for (int channel = 0; channel < 4; ++channel) {
    const uint32_t value = pixel >> (8 * channel) & 0xFF;
    tinted |= uint32_t(float(value) * factors[channel] + 0.5f) << (8 * channel);
  }
  return tinted;
}

// The shared text set-up, with the effect files the renderer can draw through.
class TextRendererGlTest : public cTextEffectGlTest {
 protected:
  void TearDown() override {
    // Everything that holds a font or an effect lets go before the resources are deleted.
    renderer->GetOwnBlock().SetFont(nullptr);
    cTextEffectGlTest::TearDown();
  }

  cDebugCapture log;
};

}  // namespace

TEST_F(TextRendererGlTest, TheDeviceRegistersTheFontKind) {
  std::unique_ptr<cResource> font = GetResourceManager()->Create("font", "f", cResourceDescriptor());
  EXPECT_NE(dynamic_cast<cResourceFont*>(font.get()), nullptr);
}

// Glyph cells of distinct colours on two pages, drawn 1:1: each glyph's colour lies where its
// quad was laid out, moved by the block's placement, through either path.
TEST_F(TextRendererGlTest, GlyphColoursLandOnTheirQuads) {
  const cFixtureFont font = GridFont("pix", u"ABCD", 8, 8, 2);
  AddFontSource(FontFiles(font));
  renderer->RegisterFont(0, "pix");
  renderer->SetFontFiltering(0, true);
  enum class ePath { kFixed, kEffect, kPrintf };
  struct cCase {
    const char* name;
    ePath path;
    int32_t flags;
    cColor colour;
    float dx, dy;
  };
  const cColor white{1, 1, 1, 1}, tint{1, 0.6f, 0.2f, 1};
  const cCase cases[] = {
      {"fixed function", ePath::kFixed, 0, white, 0, 0},
      {"fixed function, right and top", ePath::kFixed, 5, tint, 48, 32},
      {"Printf", ePath::kPrintf, 0, tint, 0, 0},
      {"effect", ePath::kEffect, 0, white, 0, 0},
      {"effect, vertical centre", ePath::kEffect, 12, tint, 0, 16},
      {"effect, centred", ePath::kEffect, 2, white, 24, 0},
  };
  // Laid out at the bottom left: AB above CD, 8 x 8 each.
  const float corners[4][2] = {{0, 8}, {8, 8}, {0, 0}, {8, 0}};
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.path == ePath::kEffect) UseTextEffect();
    graphics->SetWorld(D3DXMATRIX());
    graphics->Clear(kBlack);
    cRenderRecord& record = Record();
    const int drawCalls = FrameDrawCallCount, triangles = FrameTriangleCount;
    cTextBlock block;
    if (c.path == ePath::kPrintf) {
      renderer->SetFont(0);
      renderer->Printf(c.flags, c.colour, "%s\n%s", "AB", "CD");
    } else {
      block.SetFont(renderer->GetFont(0));
      block.flags = c.flags;
      renderer->BuildText(renderer->layoutRect, block, u"AB\nCD", 0);
      ASSERT_EQ(block.pages.size(), 2u);
      renderer->Draw(block, c.colour);
    }
    EXPECT_EQ(FrameDrawCallCount - drawCalls, 2) << "the frame statistics count text draws";
    EXPECT_EQ(FrameTriangleCount - triangles, 8);
    EXPECT_EQ(record.Count(eRecordedCall::DrawIndexed, 4), 2u) << "one draw of two quads per page";
    for (size_t glyph = 0; glyph < 4; ++glyph) {
      SCOPED_TRACE(glyph);
      const uint32_t pixel = PixelAt(corners[glyph][0] + c.dx + 4, corners[glyph][1] + c.dy + 4);
      EXPECT_LE(MaxChannelDifference(pixel, Tinted(FontGlyphColour(glyph), c.colour)), kTolerance) << std::hex << pixel;
    }
    EXPECT_EQ(PixelAt(c.dx >= 32 ? 4 : 60, c.dy + 4), kBlack) << "nothing beside the text";
    if (c.path != ePath::kEffect) {
      bool pointSampled = false;
      for (const cRecordedCall& call : record.Calls()) {
        pointSampled |= call.call == eRecordedCall::SamplerState && call.value == D3DTEXF_POINT;
      }
      EXPECT_TRUE(pointSampled) << "a font without filtering is point-sampled";
      EXPECT_EQ(Device().State().samplerStates[0][D3DSAMP_MAGFILTER], graphics->GetTextureFilter())
          << "the filter comes back";
    }
  }
}

// Each page is drawn from its own first vertex in draws of at most 16384 quads, so quads beyond
// the reach of 16-bit indices, and pages that start there, still draw their own vertices.
TEST_F(TextRendererGlTest, LongTextsDrawEveryPageInReachableChunks) {
  cFixtureFont font = GridFont("long", u"ACB", 8, 8, 2);
  font.glyphs[0].glyph.rectRight = font.glyphs[0].glyph.rectLeft;  // 'A' is an empty glyph of no width
  AddFontSource(FontFiles(font));
  renderer->RegisterFont(0, "long");
  cTextBlock block;
  block.SetFont(renderer->GetFont(0));
  const std::u16string text = std::u16string(16400, u'A') + u"CB";
  renderer->BuildText(renderer->layoutRect, block, text, cTextLayout::kModeSingleLine);
  ASSERT_EQ(block.GetVertexCount(), 16402u * 2 * 4);
  ASSERT_EQ(block.pages.size(), 2u);
  EXPECT_EQ(block.pages[1].firstVertex, 16402u * 4);
  graphics->Clear(kBlack);
  cRenderRecord& record = Record();
  renderer->Draw(block, cColor{1, 1, 1, 1});
  std::vector<uint32_t> primitives;
  for (const cRecordedCall& call : record.Calls()) {
    if (call.call != eRecordedCall::DrawIndexed) continue;
    primitives.push_back(call.state);
    EXPECT_EQ(call.value, 0u) << "every draw starts at index 0";
  }
  EXPECT_EQ(primitives, (std::vector<uint32_t>{2 * 16384, 2 * 17, 2}));
  EXPECT_LE(MaxChannelDifference(PixelAt(4, 4), FontGlyphColour(1)), kTolerance);
  EXPECT_LE(MaxChannelDifference(PixelAt(12, 4), FontGlyphColour(2)), kTolerance);
}

// Glyphs on pages the font lacks are left out (logged at load); a page whose texture is not
// registered lays out no quads, so its page record is removed and nothing of it is drawn.
TEST_F(TextRendererGlTest, PagesWithoutTexturesAreLeftOut) {
  cFixtureFont font = GridFont("gaps", u"ABX", 8, 8, 1);
  font.textures[1] = "nowhere";
  font.glyphs[2].glyph.page = 7;
  std::map<std::string, std::string> files = FontFiles(font);
  files.erase("nowhere.png");
  files.erase("gaps_page2.png");
  font.textures.pop_back();
  files["gaps.resource"] = FontResourceList({font});
  AddFontSource(files);
  renderer->RegisterFont(0, "gaps");
  cTextBlock block;
  block.SetFont(renderer->GetFont(0));
  EXPECT_NE(log.Text().find("Font gaps: 1 glyphs lie on pages beyond its 2 textures"), std::string::npos) << log.Text();
  for (const char16_t* text : {u"BX", u"ABX"}) {
    renderer->BuildText(renderer->layoutRect, block, text, 0);
    graphics->Clear(kBlack);
    cRenderRecord& record = Record();
    renderer->Draw(block, cColor{1, 1, 1, 1});
    const bool withA = text[0] == u'A';
    EXPECT_EQ(block.pages.size(), withA ? 1u : 0u);
    EXPECT_EQ(record.Count(eRecordedCall::DrawIndexed, 2), withA ? 1u : 0u);
    if (withA) {
      EXPECT_LE(MaxChannelDifference(PixelAt(4, 4), FontGlyphColour(0)), kTolerance);
    }
  }
  EXPECT_EQ(PixelAt(12, 4), kBlack) << "B advanced the pen but drew nothing";
}
