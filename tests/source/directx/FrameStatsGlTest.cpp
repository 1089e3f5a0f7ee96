#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fixtures/FontWriter.h"
#include "platform/render/cRenderDevice.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cFrameStats.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "support/GraphicsGlTestSupport.h"
#include "support/PixelExpect.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

// 4:3, so the picture fills the whole buffer.
constexpr int32_t kWidth = 256, kHeight = 192;
constexpr uint32_t kCell = 8;
constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kTolerance = 2;
// Every character the overlay's line can hold, in the font's glyph order.
constexpr char16_t kGlyphs[] = u"FPS=0123456789.,trdip:";

// A font of 8 x 8 cells whose blank is as wide as a cell, so the n-th character of the line lies
// in the n-th cell of the top row, each glyph in a colour of its own.
class FrameStatsGlTest : public cGraphicsGlTest {
 protected:
  void SetUp() override {
    cGraphicsGlTest::SetUp();
    savedSetting = TextureFormatSetting;
    CreateDevice(kWidth, kHeight);
    TextureFormatSetting = 2;
    cFixtureFont font = GridFont("stats", kGlyphs, kCell, kCell);
    font.space = int32_t(kCell);
    std::map<std::string, std::string> tree;
    for (const auto& [name, bytes] : FontFiles(font)) tree["data/" + name] = bytes;
    WriteTree(tree);
    GetResourceManager()->AddSource("data");
    renderer = new cDirectXGraphicsText(services);
    renderer->layoutRect = {0, 0, kWidth, kHeight};
    renderer->RegisterFont(0, "stats");
    renderer->SetFontFiltering(0, true);
  }
  void TearDown() override {
    renderer->GetOwnBlock().SetFont(nullptr);
    GetResourceManager()->RemoveSource("data");
    TextureFormatSetting = savedSetting;
  }

  // The line's characters, cell by cell along the top row: a glyph's colour, or black for a blank.
  void ExpectLine(const std::string& line) {
    for (size_t index = 0; index < line.size(); ++index) {
      SCOPED_TRACE(index);
      const uint32_t pixel = Device().ReadBackBuffer().Pixel(uint32_t(index * kCell + kCell / 2), kCell / 2);
      const std::u16string_view glyphs(kGlyphs);
      const size_t glyph = glyphs.find(char16_t(line[index]));
      const uint32_t expected = glyph == std::u16string_view::npos ? kBlack : FontGlyphColour(glyph);
      EXPECT_LE(MaxChannelDifference(pixel, expected), kTolerance) << std::hex << pixel << " for '" << line[index] << "'";
    }
  }

  cTempFolder folder;
  cDirectXGraphicsText* renderer = nullptr;
  int savedSetting = 2;
};

}  // namespace

// Ten frames and then one step of 2.5 s give a rate of 4; the counters are printed as the frame
// left them before the overlay, with depth testing off for the text only.
TEST_F(FrameStatsGlTest, PrintsTheRateAndTheFramesCountersInTheTopLeftCorner) {
  cFrameStats stats(float(kWidth), float(kHeight), 1, 2000, D3DXVECTOR3{});
  graphics->BeginFrame();
  for (int frame = 0; frame < 10; ++frame) stats.Draw();
  stats.Update(2.5f);
  ASSERT_FLOAT_EQ(stats.GetCounter().GetRate(), 4.0f);

  graphics->Clear(kBlack);
  graphics->EnableZBuffer(true);
  FrameTriangleCount = 12;
  FrameDrawCallCount = 3;
  cRenderRecord& record = Record();
  stats.Draw();

  ExpectLine("FPS=4.00, tri: 12, dip: 3");
  // The overlay's own text counts after the line was made: one draw of two triangles a glyph.
  EXPECT_EQ(FrameDrawCallCount, 4);
  EXPECT_EQ(FrameTriangleCount, 12 + 2 * 21);
  std::vector<uint32_t> depthStates;
  for (const cRecordedCall& call : record.Calls()) {
    if (call.call == eRecordedCall::RenderState && call.state == uint32_t(D3DRS_ZENABLE)) depthStates.push_back(call.value);
  }
  EXPECT_EQ(depthStates, (std::vector<uint32_t>{0, 1}));
  EXPECT_TRUE(graphics->GetZState());
}
