/*
 * Tests cResourceFont's two ways of loading, from a `resource` XML element and from a binary
 * stream, and the binary form WriteData emits. Helpers build a font from XML text or from bytes in
 * a descriptor's stream, capture the written bytes, and compare every stored property except the
 * filter flag. The layout is a texture name list, height, glyph count, 32-byte glyph records in
 * code order, space, scale and a final upper byte. Damaged input is logged and leaves the font at
 * its defaults.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/FontWriter.h"
#include "source/Archiver/cArchiver.h"
#include "source/core/cMemoryStream.h"
#include "source/core/cXmlDocument.h"
#include "source/directx/font/cResourceFont.h"
#include "source/resource/cResourceSource.h"
#include "support/ByteFixtures.h"
#include "support/ByteSwapScope.h"
#include "support/DebugCapture.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

// A font read from the `resource` element in the text.
std::unique_ptr<cResourceFont> FontOfXml(const std::string& element) {
  cXmlDocument document;
  EXPECT_TRUE(document.Parse(element)) << element;
  auto font = std::make_unique<cResourceFont>("fixture", cResourceDescriptor());
  font->LoadFromXml(document.Root());
  return font;
}

// A font whose data stream holds the bytes, as an archive entry's does.
std::unique_ptr<cResourceFont> FontOfBytes(const std::string& bytes) {
  cResourceDescriptor descriptor;
  // With a stream set on the descriptor, Load reads the binary form from it.
  cMemoryStream* stream = new cMemoryStream;
  stream->Write(bytes.data(), uint32_t(bytes.size()));
  descriptor.SetStream(stream);
  return std::make_unique<cResourceFont>("fixture", descriptor);
}

std::string Written(cResourceFont& font) {
  cMemoryStream stream;
  font.WriteData(stream);
  return BytesOf(stream);
}

// The filter flag is left out because the binary form does not store it.
void ExpectSameFont(const cResourceFont& actual, const cResourceFont& expected) {
  EXPECT_EQ(actual.GetTextureNames(), expected.GetTextureNames());
  EXPECT_EQ(actual.GetHeight(), expected.GetHeight());
  EXPECT_EQ(actual.GetGlyphs(), expected.GetGlyphs());
  EXPECT_EQ(actual.GetSpace(), expected.GetSpace());
  EXPECT_EQ(actual.GetScale(), expected.GetScale());
  EXPECT_EQ(actual.IsUpper(), expected.IsUpper());
}

// before and after carry a symbol's left and right attributes, as the kTwoPageFont glyph shows.
cFontGlyph Glyph(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t page = 0, float before = 0,
                 float after = 0) {
  return {left, top, right, bottom, page, before, after};
}

// Two pages with one glyph each; the unknown `other` element between them adds nothing.
const char* const kTwoPageFont =
    "<resource name=\"fixture\" type=\"font\" space=\"5\" scale=\"1.5\" upper=\"true\">"
    "<texture name=\"page0\"/><symbol char=\"65\" rect=\"0 0 8 12\" left=\"1.5\" right=\"-0.5\"/>"
    "<other/><texture name=\"page1\"/><symbol char=\"1049\" rect=\"8 2 20 30\" tex_id=\"1\"/></resource>";

}  // namespace

// Missing attributes give space 3, scale 1 and upper false. upper is set only by "1" or "true",
// and text that is no number gives 0 for space and scale.
TEST(ResourceFontTest, XmlAttributesAndTheirDefaults) {
  struct cCase {
    const char* attributes;
    int32_t space;
    float scale;
    bool upper;
  };
  const cCase cases[] = {
      {"", 3, 1.0f, false},
      {" space=\"7\" scale=\"0.5\" upper=\"1\"", 7, 0.5f, true},
      {" upper=\"true\"", 3, 1.0f, true},
      {" upper=\"TRUE\" space=\"x\"", 0, 1.0f, false},
      {" upper=\"yes\" scale=\"\"", 3, 0.0f, false},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.attributes);
    std::unique_ptr<cResourceFont> font = FontOfXml(std::string("<resource") + c.attributes + "/>");
    EXPECT_EQ(font->GetSpace(), c.space);
    EXPECT_EQ(font->GetScale(), c.scale);
    EXPECT_EQ(font->IsUpper(), c.upper);
    EXPECT_EQ(font->GetHeight(), 0u);
    EXPECT_TRUE(font->GetGlyphs().empty());
    EXPECT_TRUE(font->GetFilter());
    EXPECT_STREQ(font->KindName(), "font");
  }
}

TEST(ResourceFontTest, SymbolsAndTexturesInDocumentOrder) {
  std::unique_ptr<cResourceFont> font = FontOfXml(kTwoPageFont);
  EXPECT_EQ(font->GetTextureNames(), (std::vector<std::string>{"page0", "page1"}));
  EXPECT_EQ(font->GetTextureCount(), 2u);
  EXPECT_EQ(font->GetTexture(0), nullptr) << "names that are not registered give empty pages";
  ASSERT_NE(font->FindGlyph(65), nullptr);
  EXPECT_EQ(*font->FindGlyph(65), Glyph(0, 0, 8, 12, 0, 1.5f, -0.5f));
  EXPECT_EQ(*font->FindGlyph(1049), Glyph(8, 2, 20, 30, 1));
  EXPECT_EQ(font->FindGlyph(66), nullptr);
  // Symbol 1049 spans 2 to 30, taller than symbol 65's 0 to 12.
  EXPECT_EQ(font->GetHeight(), 28u) << "the tallest rectangle";
}

// Rect numbers are read with "%i": decimal, 0x hexadecimal, 0 octal; a repeated character keeps
// the numbers its later element leaves out.
TEST(ResourceFontTest, SymbolRectanglesAndRepeatedCharacters) {
  struct cCase {
    const char* symbols;
    cFontGlyph expected;
    uint32_t height;
  };
  // 0x10 reads as 16 and 010 as 8, so the height is 40 - 8 = 32. A later symbol 65 giving only 9
  // and 8 keeps right 3 and bottom 4, while left and page fall back to 0. A rect of "x" keeps all
  // four numbers but still takes right="4". The height is the largest bottom - top among symbols
  // as read, and an inverted rectangle raises nothing, so it stays 2 in the second case and 0 in
  // the last.
  const cCase cases[] = {
      {"<symbol char=\"65\" rect=\"0x10 8 010 40\"/>", Glyph(16, 8, 8, 40), 32},
      {"<symbol char=\"65\" rect=\"1 2 3 4\" left=\"2\" tex_id=\"1\"/><symbol char=\"65\" rect=\"9 8\"/>",
       Glyph(9, 8, 3, 4), 2},
      {"<symbol char=\"65\" rect=\"1 2 3 20\"/><symbol char=\"65\" rect=\"x\" right=\"4\"/>", Glyph(1, 2, 3, 20, 0, 0, 4),
       18},
      {"<symbol char=\"65\" rect=\"0 30 4 10\"/>", Glyph(0, 30, 4, 10), 0},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.symbols);
    std::unique_ptr<cResourceFont> font = FontOfXml(std::string("<resource><texture name=\"p\"/>") + c.symbols + "</resource>");
    ASSERT_EQ(font->GetGlyphs().size(), 1u);
    EXPECT_EQ(*font->FindGlyph(65), c.expected);
    EXPECT_EQ(font->GetHeight(), c.height);
  }
}

// Symbols without a character or a rectangle, and glyphs on pages the font lacks, are logged.
TEST(ResourceFontTest, IncompleteSymbolsAndGlyphsOffThePagesAreLogged) {
  cDebugCapture log;
  // The first two symbols are skipped. Pages 1 and -1 lie outside the single texture, so glyphs 67
  // and 68 are kept but reported in one line.
  std::unique_ptr<cResourceFont> font = FontOfXml(
      "<resource><texture name=\"p\"/><symbol rect=\"0 0 1 1\"/><symbol char=\"66\"/>"
      "<symbol char=\"67\" rect=\"0 0 1 1\" tex_id=\"1\"/><symbol char=\"68\" rect=\"0 0 1 1\" tex_id=\"-1\"/></resource>");
  EXPECT_EQ(font->GetGlyphs().size(), 2u);
  EXPECT_EQ(font->FindGlyph(66), nullptr);
  EXPECT_NE(log.Text().find("Font fixture: a symbol without char is skipped"), std::string::npos) << log.Text();
  EXPECT_NE(log.Text().find("Font fixture: a symbol without rect is skipped"), std::string::npos);
  EXPECT_NE(log.Text().find("Font fixture: 2 glyphs lie on pages beyond its 1 textures"), std::string::npos);
}

// A list-defined font is read afresh on every load, so loading again does not add its pages twice.
TEST(ResourceFontTest, ReadingTheElementAgainReplacesTheFont) {
  cXmlDocument document;
  ASSERT_TRUE(document.Parse(std::string(kTwoPageFont)));
  cResourceFont font("fixture", cResourceDescriptor());
  font.LoadFromXml(document.Root());
  // Unload drops the pages but keeps their names; loading the element again rebuilds names and
  // glyphs rather than appending to them.
  font.Unload();
  EXPECT_EQ(font.GetTextureCount(), 0u);
  EXPECT_EQ(font.GetTextureNames().size(), 2u) << "names stay after an unload";
  font.LoadFromXml(document.Root());
  EXPECT_EQ(font.GetTextureNames().size(), 2u);
  EXPECT_EQ(font.GetTextureCount(), 2u);
  EXPECT_EQ(font.GetGlyphs().size(), 2u);
}

TEST(ResourceFontTest, BinaryFormRoundTrips) {
  std::unique_ptr<cResourceFont> written = FontOfXml(kTwoPageFont);
  written->SetFilter(false);
  const std::string bytes = Written(*written);
  // Name count, two names each written as a length word plus five bytes, height, glyph count, two
  // 32-byte records, space, scale and the upper byte.
  EXPECT_EQ(bytes.size(), 4 + (4 + 5) * 2 + 4 + 4 + 32 * 2 + 4 + 4 + 1u);
  // The first 13 bytes are name count 2 followed by "page0" with its length.
  EXPECT_EQ(bytes.substr(0, 13), LittleEndian(2) + StringBytes("page0"));

  std::unique_ptr<cResourceFont> read = FontOfBytes(bytes);
  EXPECT_TRUE(read->Load());
  ExpectSameFont(*read, *written);
  EXPECT_TRUE(read->GetFilter()) << "the filter flag is not stored";
  EXPECT_EQ(read->GetTextureCount(), 2u);

  // The fixture writer's fonts go through the same writer.
  const cFixtureFont fixture = GridFont("grid", u"AB", 4, 6);
  std::unique_ptr<cResourceFont> grid = FontOfBytes(FontBinary(fixture));
  grid->Load();
  EXPECT_EQ(grid->GetTextureNames(), fixture.textures);
  EXPECT_EQ(*grid->FindGlyph(u'B'), fixture.glyphs[1].glyph);
  EXPECT_EQ(grid->GetHeight(), 6u);
}

// Packed archives must not change between runs, so glyphs go out in code order whatever order the map
// holds them in.
TEST(ResourceFontTest, GlyphsAreWrittenInCodeOrder) {
  std::string element = "<resource name=\"fixture\" type=\"font\"><texture name=\"p\"/>";
  // Codes 300, 293 and so on down to 6: 43 symbols given in falling order.
  for (int code = 300; code > 0; code -= 7) {
    element += "<symbol char=\"" + std::to_string(code) + "\" rect=\"0 0 4 4\"/>";
  }
  const std::string bytes = Written(*FontOfXml(element + "</resource>"));

  // The first record follows the name count, the length word and byte of "p", the height and the
  // glyph count. The 9 taken off the end are space, scale and upper.
  const size_t firstRecord = 4 + 4 + 1 + 4 + 4;
  const size_t count = (bytes.size() - firstRecord - 9) / 32;
  ASSERT_EQ(count, 43u);
  uint32_t previous = 0;
  for (size_t i = 0; i < count; ++i) {
    uint32_t code = 0;
    // Each record starts with its 32-bit code.
    std::memcpy(&code, bytes.data() + firstRecord + i * 32, 4);
    EXPECT_GT(code, previous) << "record " << i;
    previous = code;
  }
}

// Packing for a big-endian target swaps every 32-bit field, floats included; the last byte stays.
TEST(ResourceFontTest, ByteSwappedBinaryForm) {
  std::unique_ptr<cResourceFont> font =
      FontOfXml("<resource scale=\"2\" upper=\"1\"><symbol char=\"65\" rect=\"0 0 1 32\"/></resource>");
  std::string bytes;
  {
    // The swap holds only while writing.
    cByteSwapScope swap;
    bytes = Written(*font);
  }
  // No textures, so a zero name count is followed by height, glyph count, one record, space, scale
  // and upper.
  ASSERT_EQ(bytes.size(), 4 + 4 + 4 + 32 + 4 + 4 + 1u);
  EXPECT_EQ(bytes.substr(4, 4), std::string("\0\0\0\x20", 4)) << "height";
  EXPECT_EQ(bytes.substr(8, 4), std::string("\0\0\0\x01", 4)) << "glyph count";
  EXPECT_EQ(bytes.substr(12, 4), std::string("\0\0\0\x41", 4)) << "code";
  // Space keeps its default 3, and scale 2.0 as a float is 0x40000000, swapped.
  EXPECT_EQ(bytes.substr(44, 4), std::string("\0\0\0\x03", 4)) << "space";
  EXPECT_EQ(bytes.substr(48, 4), std::string("\x40\0\0\0", 4)) << "scale 2.0";
  EXPECT_EQ(bytes.back(), '\x01');
}

// Damaged data is logged and changes nothing; counts are checked against the bytes left.
TEST(ResourceFontTest, DamagedBinaryFontsChangeNothing) {
  const std::string valid = FontBinary(GridFont("grid", u"AB", 4, 6));
  // The valid font's glyph count follows the name count, one name length, its 10 bytes and the
  // height.
  const size_t glyphCount = 4 + 4 + 10 + 4;
  struct cCase {
    const char* name;
    std::string bytes;
    const char* logged;
  };
  // Each case breaks the valid bytes in one place: a count larger than the bytes left, or a cut
  // inside the glyphs (one full record and 8 bytes more), before the final byte, or inside the
  // names.
  const cCase cases[] = {
      {"huge name count", LittleEndian(0x40000000) + valid.substr(4), "Damaged string list count"},
      {"huge name length", LittleEndian(1) + LittleEndian(0xFFFFFFF0u) + valid.substr(8), "Damaged string length count"},
      {"huge glyph count", valid.substr(0, glyphCount) + LittleEndian(0x08000000) + valid.substr(glyphCount + 4),
       "Damaged font glyph count"},
      {"cut in the glyphs", valid.substr(0, glyphCount + 4 + 40), "Damaged font fixture"},
      {"cut before upper", valid.substr(0, valid.size() - 1), "Damaged font fixture"},
      {"cut in the names", valid.substr(0, 10), "Damaged font fixture"},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cDebugCapture log;
    std::unique_ptr<cResourceFont> font = FontOfBytes(c.bytes);
    // Load still reports success; the damage shows only in the log and in the empty font.
    EXPECT_TRUE(font->Load());
    EXPECT_TRUE(font->GetTextureNames().empty());
    EXPECT_TRUE(font->GetGlyphs().empty());
    EXPECT_EQ(font->GetSpace(), 3);
    EXPECT_NE(log.Text().find(c.logged), std::string::npos) << log.Text();
  }
  // A stream that does not open leaves the font as it was.
  cResourceFont missing("missing", cResourceDescriptor("no\\such\\file"));
  EXPECT_TRUE(missing.Load());
  EXPECT_TRUE(missing.GetGlyphs().empty());
}

// A font defined in a resource list loads from its element; packing stores it in binary form,
// which loads back as the same font.
TEST(ResourceFontTest, ListDefinedFontsArePackedInBinaryForm) {
  // Registers the font kind so the list's entry is made as a cResourceFont.
  cResourceFont::RegisterKind();
  cTempFolder folder;
  cFixtureFont fixture = GridFont("menu", u"AB.", 5, 7, 2);
  fixture.space = 4;
  fixture.glyphs[1].glyph.left = 1.25f;
  WriteTree({{"data/menu.resource", FontResourceList({fixture})}});
  std::unique_ptr<cResourceFont> expected = FontOfBytes(FontBinary(fixture));
  expected->Load();
  {
    cResourceSource data("data");
    cFontResourceRef listed;
    listed.Assign("menu");
    ASSERT_TRUE(listed);
    EXPECT_TRUE(listed->Descriptor().fromList);
    ExpectSameFont(*listed, *expected);
    listed = nullptr;
    cMemoryStream archive;
    ASSERT_TRUE(data.WriteArchive(archive, cArchiver::kDefaultMethod));
    cTempFolder::WriteFile("packed.dat", BytesOf(archive));
  }
  cResourceSource packed("packed.dat");
  cFontResourceRef font;
  font.Assign("menu");
  ASSERT_TRUE(font);
  EXPECT_STREQ(font->KindName(), "font");
  // fromList false: this copy was read from the packed archive, not from a list element, yet it
  // compares equal.
  EXPECT_FALSE(font->Descriptor().fromList);
  ExpectSameFont(*font, *expected);
  EXPECT_EQ(font->GetTextureNames(), (std::vector<std::string>{"menu_page0", "menu_page1"}));
}
