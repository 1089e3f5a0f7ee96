#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/core/cXmlDocument.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/font/cResourceFont.h"
#include "support/DebugCapture.h"

namespace {

// The renderer on an exit list of the test's own, with fonts registered by name for the test.
class TextRendererTest : public testing::Test {
 protected:
  void SetUp() override { renderer = new cDirectXGraphicsText(services); }
  void TearDown() override {
    // The font map outlives the test: nothing may stay registered there.
    for (const std::unique_ptr<cResourceFont>& font : fonts) font->Unregister();
  }

  cResourceFont& AddFont(const std::string& name, const std::string& element) {
    cXmlDocument document;
    EXPECT_TRUE(document.Parse(element));
    fonts.push_back(std::make_unique<cResourceFont>(name, cResourceDescriptor()));
    fonts.back()->LoadFromXml(document.Root());
    fonts.back()->Register();
    return *fonts.back();
  }

  std::vector<std::unique_ptr<cResourceFont>> fonts;
  cSingletonList services;
  cDirectXGraphicsText* renderer = nullptr;
  cDebugCapture log;
};

const char* const kFontA = "<resource><texture name=\"a\"/><symbol char=\"65\" rect=\"0 0 10 16\"/></resource>";
const char* const kFontB = "<resource><texture name=\"b\"/><symbol char=\"66\" rect=\"0 0 10 8\"/></resource>";

}  // namespace

TEST_F(TextRendererTest, FontIdsBindFontsByName) {
  cResourceFont& a = AddFont("font_a", kFontA);
  cResourceFont& b = AddFont("font_b", kFontB);
  EXPECT_EQ(CreateTextRenderer(), renderer);
  renderer->RegisterFont(5, "font_b");
  renderer->RegisterFont(2, "font_a");
  renderer->RegisterFont(9, "unknown");
  EXPECT_EQ(renderer->GetFonts().size(), 2u);
  EXPECT_EQ(a.RefCount(), 0) << "binding takes no reference";
  EXPECT_EQ(renderer->GetFont(5), &b);
  EXPECT_TRUE(log.Text().empty()) << log.Text();

  EXPECT_EQ(renderer->GetFont(7), &a) << "an unbound id falls back to the lowest bound id";
  EXPECT_NE(log.Text().find("Font : 7 , wasn't found\n"), std::string::npos) << log.Text();

  renderer->RegisterFont(5, "font_a");
  EXPECT_EQ(renderer->GetFont(5), &a);

  renderer->SetFontFiltering(2, true);
  renderer->SetFontFiltering(3, false);
  EXPECT_FALSE(a.GetFilter());
  EXPECT_TRUE(b.GetFilter());
  renderer->SetFontFiltering(5, false);
  EXPECT_TRUE(a.GetFilter());

  EXPECT_TRUE(renderer->HasGlyph(2, u'A'));
  EXPECT_FALSE(renderer->HasGlyph(2, u'B'));
  EXPECT_FALSE(renderer->HasGlyph(3, u'A'));

  // The layout advances a space by the font's space width: every bound font shows it.
  EXPECT_FALSE(renderer->HasGlyph(2, u' '));
  EXPECT_TRUE(renderer->CanShow(2, u' '));
  EXPECT_TRUE(renderer->CanShow(2, u'A'));
  EXPECT_FALSE(renderer->CanShow(2, u'B'));
  EXPECT_FALSE(renderer->CanShow(2, u'\t'));
  EXPECT_FALSE(renderer->CanShow(3, u' '));
}

// SetFont with an unbound id asks for the font of -1; the new font's reference is taken before
// the old one is released.
TEST_F(TextRendererTest, SetFontFallsBackThroughMinusOne) {
  cResourceFont& a = AddFont("font_a", kFontA);
  cResourceFont& b = AddFont("font_b", kFontB);
  renderer->RegisterFont(1, "font_a");
  renderer->RegisterFont(4, "font_b");
  renderer->SetFont(4);
  EXPECT_EQ(renderer->GetOwnBlock().GetFont(), &b);
  EXPECT_EQ(b.RefCount(), 1);
  EXPECT_TRUE(log.Text().empty()) << log.Text();

  renderer->SetFont(42);
  EXPECT_NE(log.Text().find("Font : -1 , wasn't found"), std::string::npos) << log.Text();
  EXPECT_EQ(log.Text().find("42"), std::string::npos);
  EXPECT_EQ(renderer->GetOwnBlock().GetFont(), &a);
  EXPECT_EQ(a.RefCount(), 1);
  EXPECT_EQ(b.RefCount(), 0);
}

// With no font bound at all there is no font to fall back to: nothing is laid out or drawn.
TEST_F(TextRendererTest, WithoutFontsNothingIsLaidOutOrDrawn) {
  EXPECT_EQ(renderer->GetFont(0), nullptr);
  EXPECT_NE(log.Text().find("Font : 0 , wasn't found"), std::string::npos);
  renderer->SetFont(0);
  EXPECT_EQ(renderer->GetOwnBlock().GetFont(), nullptr);
  renderer->Printf(0, cColor{1, 1, 1, 1}, "%d frames", 3);
  EXPECT_EQ(renderer->GetOwnBlock().GetVertexCount(), 0u);

  cTextBlock block;
  renderer->BuildText(RECT{0, 0, 100, 100}, block, u"text", 0);
  renderer->Draw(block, cColor{1, 1, 1, 1});
  EXPECT_EQ(block.GetVertexCount(), 0u);
  EXPECT_TRUE(block.pages.empty());
  EXPECT_GT(block.bounds.min.x, block.bounds.max.x);
}

// A block takes n x pages x 4 vertices; one too large to allocate is refused with a log line.
TEST_F(TextRendererTest, BlocksHoldEveryPageForEveryCharacter) {
  cResourceFont& a = AddFont("font_a", kFontA);
  std::string manyPages = "<resource>";
  for (int page = 0; page < 2000; ++page) manyPages += "<texture/>";
  cResourceFont& wide = AddFont("wide", manyPages + "<symbol char=\"65\" rect=\"0 0 10 16\"/></resource>");

  cTextBlock block;
  block.SetFont(&a);
  block.flags = 1;
  renderer->BuildText(RECT{10, 0, 60, 20}, block, u"AA", 0);
  EXPECT_EQ(block.GetVertexCount(), 2u * 1 * 4);
  EXPECT_EQ(block.bounds.min.x, 30);
  EXPECT_EQ(block.bounds.max.x, 50);
  EXPECT_EQ(block.lineHeight, 16);

  block.SetFont(&wide);
  renderer->BuildText(RECT{0, 0, 60, 20}, block, std::u16string(600, u'A'), 0);
  EXPECT_EQ(block.GetVertexCount(), 0u);
  EXPECT_TRUE(block.pages.empty());
  EXPECT_NE(log.Text().find("Text of 600 characters in font wide of 2000 pages is too long to lay out"),
            std::string::npos)
      << log.Text();
}

// Printf formats into at most 999 UTF-16 units and lays them out in the layout rectangle with the
// current font and the flags as block flags and modes.
TEST_F(TextRendererTest, PrintfCutsItsTextTo999Units) {
  AddFont("font_a", kFontA);
  renderer->RegisterFont(0, "font_a");
  renderer->SetFont(0);
  renderer->layoutRect = {0, 0, 100000, 100};
  const std::string longText(1500, 'A');
  renderer->Printf(64, cColor{1, 1, 1, 1}, "%s", longText.c_str());
  EXPECT_EQ(renderer->GetOwnBlock().GetVertexCount(), 999u * 4);
  EXPECT_EQ(renderer->GetOwnBlock().flags, 64);
  EXPECT_EQ(renderer->GetOwnBlock().bounds.max.x, 9990) << "single-line mode from the flags";

  renderer->Printf(1, cColor{1, 1, 1, 1}, "%d\xC3\xA9%s", 42, "A");
  EXPECT_EQ(renderer->GetOwnBlock().GetVertexCount(), 4u * 4) << "UTF-8 in, one unit per character";
  EXPECT_EQ(renderer->GetOwnBlock().bounds.min.x, 99990) << "right-aligned in the layout rectangle";
}
