/*
 * Checks how cTextLayout turns UTF-16 text into per-page glyph quads, using one font parsed from
 * XML whose glyphs are all 16 units tall. Each test builds a layout over the font and a list of
 * page sizes, calls Build with a width, alignment flags and a mode, and then reads back the page
 * vertices, bounds, line height and wrap state. Quads reduces the four vertices of each glyph to a
 * page, a corner and a width so that whole lines can be compared at once.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "source/core/cXmlDocument.h"
#include "source/directx/font/cResourceFont.h"
#include "source/directx/font/cTextLayout.h"

namespace {

constexpr float kLineHeight = 16;
// Empty bounds start inverted: the minimum holds the largest finite float and the maximum holds
// its negation.
constexpr float kEmpty = 3.4028235e38f;

// Page 0 is 64 x 32, page 1 32 x 16, page 2 has no texture; 'X' names a page the font lacks.
const char* const kFont =
    "<resource space=\"3\"><texture name=\"p0\"/><texture name=\"p1\"/><texture name=\"p2\"/>"
    "<symbol char=\"65\" rect=\"0 0 10 16\"/><symbol char=\"66\" rect=\"10 0 20 16\"/>"
    "<symbol char=\"46\" rect=\"20 0 22 16\"/><symbol char=\"87\" rect=\"0 0 30 16\" tex_id=\"1\"/>"
    "<symbol char=\"76\" rect=\"22 0 26 16\" left=\"1\" right=\"2\"/><symbol char=\"10\" rect=\"26 0 28 16\"/>"
    "<symbol char=\"88\" rect=\"0 0 5 16\" tex_id=\"5\"/><symbol char=\"78\" rect=\"0 0 6 16\" tex_id=\"2\"/>"
    "</resource>";
const std::vector<cTextPageSize> kPageSizes = {{64, 32}, {32, 16}, {0, 0}};

// A parse failure is only reported; loading still goes on from the root. The returned font must
// outlive every layout built over it.
std::unique_ptr<cResourceFont> FontOfXml(const std::string& element) {
  cXmlDocument document;
  EXPECT_TRUE(document.Parse(element));
  auto font = std::make_unique<cResourceFont>("layout", cResourceDescriptor());
  font->LoadFromXml(document.Root());
  return font;
}

// A laid-out quad: its page, its lower left corner and its width.
struct cQuad {
  uint32_t page;
  float x, y, width;
  // The defaulted comparison is memberwise, which lets EXPECT_EQ compare whole vectors of quads,
  // and the stream operator prints any quad that differs.
  friend bool operator==(const cQuad&, const cQuad&) = default;
  friend std::ostream& operator<<(std::ostream& out, const cQuad& quad) {
    return out << "{page " << quad.page << " at " << quad.x << ", " << quad.y << " width " << quad.width << "}";
  }
};

std::vector<cQuad> Quads(const cTextLayout& layout) {
  std::vector<cQuad> quads;
  const auto& pages = layout.GetPageVertices();
  for (uint32_t page = 0; page < pages.size(); ++page) {
    // The test v + 3 < size reads only complete groups of four vertices. The width is the third
    // corner's x minus the first corner's x.
    for (size_t v = 0; v + 3 < pages[page].size(); v += 4) {
      const cTextVertex& corner = pages[page][v];
      quads.push_back({page, corner.x, corner.y, pages[page][v + 2].x - corner.x});
    }
  }
  return quads;
}

}  // namespace

TEST(TextLayoutTest, LinesAlignmentAndModes) {
  // flags picks the alignment: 0 is left, 1 is right and 2 is centred. Bit 64 of mode lays the
  // text out on a single line. Every case that sets 16 ends a line with three '.' glyphs.
  struct cCase {
    const char* name;
    std::u16string text;
    float width;
    int32_t flags, mode;
    bool invert, skipWrap;
    std::vector<cQuad> quads;
    float minX, maxX, height;
  };
  // In "centred", 'A' is 10 wide in a 50 box, so x = (50 - 10) / 2 = 20. In "a trailing blank", "A
  // " measures 10 + 3 = 13, so right alignment puts it at 50 - 13 = 37. With "CR and LF", three
  // lines of 16 give a height of 48, and the first line sits highest, at y 32.
  const cCase cases[] = {
      {"CR and LF are two line breaks", u"A\r\nB", 100, 0, 0, false, false, {{0, 0, 32, 10}, {0, 0, 0, 10}}, 0, 10, 48},
      {"ellipsis at the line break, aligned by the first word", u"AB\nBA", 100, 1, 16, false, false,
       {{0, 80, 0, 10}, {0, 90, 0, 10}, {0, 100, 0, 2}, {0, 102, 0, 2}, {0, 104, 0, 2}}, 80, 106, 16},
      {"ellipsis at a word that does not fit", u"AB W", 30, 0, 16, false, false,
       {{0, 0, 0, 10}, {0, 10, 0, 10}, {0, 23, 0, 2}, {0, 25, 0, 2}, {0, 27, 0, 2}}, 0, 29, 16},
      {"a word wider than the box keeps its line's width 0", u"W A", 20, 1, 0, false, false,
       {{0, 10, 0, 10}, {1, 20, 16, 30}}, 7, 50, 32},
      {"a trailing blank counts in the width", u"A ", 50, 1, 0, false, false, {{0, 37, 0, 10}}, 37, 50, 16},
      {"a blank run that does not fit is dropped", u"AB  A", 24, 0, 0, false, false,
       {{0, 0, 16, 10}, {0, 10, 16, 10}, {0, 0, 0, 10}}, 0, 20, 32},
      {"the width test is strict: an exact fit counts as too wide", u"AB", 20, 0, 0, false, false,
       {{0, 0, 16, 10}, {0, 10, 16, 10}}, 0, 20, 32},
      {"skip-wrap keeps every token on the line", u"W W", 20, 0, 0, false, true, {{1, 0, 0, 30}, {1, 33, 0, 30}}, 0, 63,
       16},
      {"centred", u"A", 50, 2, 0, false, false, {{0, 20, 0, 10}}, 20, 30, 16},
      {"inverted left alignment is right", u"A", 50, 0, 0, true, false, {{0, 40, 0, 10}}, 40, 50, 16},
      {"inverted right alignment is left", u"A", 50, 1, 0, true, false, {{0, 0, 0, 10}}, 0, 10, 16},
      {"advances before and after a glyph", u"LA", 100, 0, 0, false, false, {{0, 1, 0, 4}, {0, 7, 0, 10}}, 0, 17, 16},
      {"missing pages: no glyph, or no quad", u"XNA?", 100, 0, 0, false, false, {{0, 6, 0, 10}}, 0, 16, 16},
      {"single line: tabs and line breaks are characters", u"A\tB\nA B", 100, 1, 64, false, false,
       {{0, 0, 0, 10}, {0, 10, 0, 10}, {0, 20, 0, 2}, {0, 22, 0, 10}, {0, 35, 0, 10}}, 0, 45, 16},
      {"the text ends at its first zero", std::u16string(u"A\0B", 3), 100, 0, 0, false, false, {{0, 0, 0, 10}}, 0, 10,
       16},
  };
  // One font serves every case. Each case builds a fresh layout, so no case sees another case's
  // state.
  std::unique_ptr<cResourceFont> font = FontOfXml(kFont);
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cTextLayout layout(*font, kPageSizes, c.invert, c.skipWrap);
    layout.Build(c.text, c.width, c.flags, c.mode);
    EXPECT_EQ(Quads(layout), c.quads);
    EXPECT_EQ(layout.GetBounds().min.x, c.minX);
    EXPECT_EQ(layout.GetBounds().max.x, c.maxX);
    EXPECT_EQ(layout.GetBounds().max.y, c.height);
    EXPECT_EQ(layout.GetBounds().min.y, 0);
    EXPECT_EQ(layout.GetLineHeight(), kLineHeight);
    // Wrapping is reported whenever bit 64 of mode is clear, even for text that fits on one line.
    EXPECT_EQ(layout.IsWrapped(), (c.mode & 64) == 0);
  }
}

TEST(TextLayoutTest, EmptyTextLeavesNothing) {
  std::unique_ptr<cResourceFont> font = FontOfXml(kFont);
  cTextLayout layout(*font, kPageSizes, false, false);
  // Empty text reports no wrapping even though mode 0 wraps in the table above.
  layout.Build(u"", 100, 0, 0);
  EXPECT_EQ(layout.GetCharacterCount(), 0u);
  EXPECT_TRUE(Quads(layout).empty());
  EXPECT_EQ(layout.GetBounds().min.x, kEmpty);
  EXPECT_EQ(layout.GetBounds().max.y, -kEmpty);
  EXPECT_FALSE(layout.IsWrapped());
}

// Corners run (x, y), (x, y + h), (x + w, y + h), (x + w, y); the wrapping layout reads one texel
// row more at the bottom than single-line mode.
TEST(TextLayoutTest, QuadCornersAndTextureCoordinates) {
  std::unique_ptr<cResourceFont> font = FontOfXml(kFont);
  for (const int32_t mode : {0, 64}) {
    SCOPED_TRACE(mode);
    cTextLayout layout(*font, kPageSizes, false, false);
    layout.Build(u"B", 100, 0, mode);
    const std::vector<cTextVertex>& vertices = layout.GetPageVertices()[0];
    ASSERT_EQ(vertices.size(), 4u);
    const float vBottom = (mode == 64 ? 16.0f : 17.0f) / 32;
    // u runs from the glyph rectangle's left edge to its right edge over the page width: 'B' spans
    // 10..20 of 64.
    const cTextVertex expected[4] = {{0, 0, 0, 10.0f / 64, vBottom},
                                     {0, 16, 0, 10.0f / 64, 0},
                                     {10, 16, 0, 20.0f / 64, 0},
                                     {10, 0, 0, 20.0f / 64, vBottom}};
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      EXPECT_FLOAT_EQ(vertices[i].x, expected[i].x);
      EXPECT_FLOAT_EQ(vertices[i].y, expected[i].y);
      EXPECT_FLOAT_EQ(vertices[i].z, 0);
      EXPECT_FLOAT_EQ(vertices[i].u, expected[i].u);
      EXPECT_FLOAT_EQ(vertices[i].v, expected[i].v);
    }
  }
}

// Scale widens glyphs and lines, not blanks: a blank advances the font's space as it is.
TEST(TextLayoutTest, ScaleLeavesTheSpaceAsItIs) {
  std::unique_ptr<cResourceFont> font =
      FontOfXml("<resource space=\"3\" scale=\"2\"><texture name=\"p\"/><symbol char=\"65\" rect=\"0 0 10 16\"/></resource>");
  for (const int32_t mode : {0, 64}) {
    SCOPED_TRACE(mode);
    cTextLayout layout(*font, {{64, 32}}, false, false);
    layout.Build(u"A A", 100, 0, mode);
    // The glyph doubles to 20, but the blank still advances only 3, so the second 'A' starts at 20
    // + 3 = 23 rather than 26.
    EXPECT_EQ(Quads(layout), (std::vector<cQuad>{{0, 0, 0, 20}, {0, 23, 0, 20}}));
    // The line height scales with the glyphs, 16 x 2.
    EXPECT_EQ(layout.GetLineHeight(), 32);
    EXPECT_EQ(layout.GetBounds().max.y, 32);
  }
}
