/*
 * Tests reading texts into the global cTextManager and converting cResourceText between forms.
 * LoadTexts takes a document whose first top-level group holds a "texts" element, and Get finds
 * phrases by backslash-joined keys. cResourceText builds a chapter, section and phrase table from
 * a list element, writes it in a binary form and reads it back. Damaged input must load as an
 * empty table. cResourceSource packs a folder of list files into an archive. Helpers hand fixture
 * bytes to resources through a held memory stream.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/Archiver/cArchiver.h"
#include "source/core/cMemoryStream.h"
#include "source/core/cXmlDocument.h"
#include "source/resource/cResourceSource.h"
#include "source/resource/cTextManager.h"
#include "support/ByteFixtures.h"
#include "support/DebugCapture.h"
#include "support/ResourceFixtures.h"
#include "support/SmallStack.h"

namespace {

cMemoryStream* NewStreamOf(const std::string& bytes) {
  auto* stream = new cMemoryStream;
  stream->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
  return stream;
}

// A resource of the kind whose bytes are held in memory, as an archive entry's are.
template <class Kind>
std::unique_ptr<Kind> ResourceOf(const std::string& bytes) {
  // The resource is named "fixture", the name the damaged-data message is expected to carry.
  cResourceDescriptor descriptor;
  descriptor.SetStream(NewStreamOf(bytes));
  return std::make_unique<Kind>("fixture", descriptor);
}

// A wide text of ASCII characters as the binary form stores it.
std::string WideBytes(const std::string& ascii) {
  // A 32-bit little-endian character count, then each character followed by a zero byte. For
  // example "ab" becomes 02 00 00 00 'a' 00 'b' 00.
  std::string bytes = LittleEndian(static_cast<uint32_t>(ascii.size()));
  for (char c : ascii) bytes += std::string{c, '\0'};
  return bytes;
}

// Only the "texts" element of the first top-level group is read, whatever its tag. "not_texts" and
// the "second" group are skipped. Below it, groups form chapter, then section, then phrase. A
// phrase placed directly in a chapter, such as "outside", is dropped. Deeper unnamed groups inside
// a section are flattened into it. Elements other than phrase are ignored.
const char* const kTextDocument = R"(<data>
  <group name="first">
    <group name="texts">
      <group name="ui">
        <group name="menu">
          <phrase name="play" text="Play\nGame"/>
          <group><group><phrase name="deep" text="nested"/></group></group>
          <phrase name="twice" text="first"/>
          <phrase name="twice" text="second"/>
          <phrase name="cr" text="a&#xD;b"/>
          <phrase name="crlf" text="a&#xD;&#xA;b"/>
          <phrase text="no name"/>
          <other name="ignored" text="x"/>
        </group>
        <phrase name="outside" text="not in a section"/>
      </group>
      <group name="a\b"><group name="c"><phrase name="d" text="chapter with a backslash"/></group></group>
      <group><group name="menu"><phrase name="play" text="default chapter"/></group></group>
      <group><group><phrase name="game_title" text="Title"/></group></group>
    </group>
    <group name="not_texts">
      <group name="ui"><group name="menu"><phrase name="hidden" text="not read"/></group></group>
    </group>
    <item name="texts"><group name="other"><group name="s"><phrase name="p" text="any tag"/></group></group></item>
  </group>
  <group name="second">
    <group name="texts"><group name="late"><group name="s"><phrase name="p" text="not read"/></group></group></group>
  </group>
</data>)";

}  // namespace

// The expected texts show several reading rules. A literal backslash-n in an attribute becomes a
// newline, and CR or CRLF also becomes a newline. For duplicate phrase names the later one wins.
// An unnamed phrase is keyed "def". A two-part key uses the chapter "default", and a one-part key
// uses section "default" too, so "play" finds nothing. A chapter name may itself contain a
// backslash.
TEST(TextManagerTest, KeysFindTheTextsOfTheDocument) {
  std::unique_ptr<cResourceXml> document = ResourceOf<cResourceXml>(kTextDocument);
  GetTextManager()->LoadTexts(cXmlResourceRef(document.get()));
  struct cCase {
    const char* key;
    std::u16string text;
  };
  const cCase cases[] = {
      {"ui\\menu\\play", u"Play\nGame"},
      {"ui\\menu\\deep", u"nested"},
      {"ui\\menu\\twice", u"second"},
      {"ui\\menu\\cr", u"a\nb"},
      {"ui\\menu\\crlf", u"a\nb"},
      {"ui\\menu\\def", u"no name"},
      {"ui\\menu\\ignored", u""},
      {"ui\\outside", u""},
      {"ui\\menu\\hidden", u""},
      {"other\\s\\p", u"any tag"},
      {"late\\s\\p", u""},
      {"game_title", u"Title"},
      {"menu\\play", u"default chapter"},
      {"play", u""},
      {"a\\b\\c\\d", u"chapter with a backslash"},
      {"", u""},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(GetTextManager()->Get(c.key), c.text);
  }
  // Any missing key returns a reference to the same object.
  EXPECT_EQ(&GetTextManager()->Get("no\\such\\key"), &GetTextManager()->Get("missing"));
}

// A null handle, a document whose texts sit under a non-group top element, and unparsable text
// must all load without adding anything. The lookup passes chapter, section and phrase separately.
TEST(TextManagerTest, DocumentsWithoutTextsAddNothing) {
  GetTextManager()->LoadTexts(cXmlResourceRef());
  for (const char* text : {"<data/>", "<data><item><group name=\"texts\"/></item></data>", "not xml"}) {
    SCOPED_TRACE(text);
    std::unique_ptr<cResourceXml> document = ResourceOf<cResourceXml>(text);
    GetTextManager()->LoadTexts(cXmlResourceRef(document.get()));
  }
  EXPECT_EQ(GetTextManager()->Find("default", "default", "def"), u"");
}

// 20000 unnamed groups are nested inside section "s". Both the innermost phrase and the phrase
// after the nesting must land in deep\s.
TEST(TextManagerTest, DeeplyNestedGroupsAreFlattenedIntoTheirSection) {
  // Read on a small stack, which a reader that recursed per group would overflow.
  constexpr int kDepth = 20000;
  std::string text = "<data><group><group name=\"texts\"><group name=\"deep\"><group name=\"s\">";
  for (int i = 0; i < kDepth; ++i) text += "<group>";
  text += "<phrase name=\"bottom\" text=\"found\"/>";
  for (int i = 0; i < kDepth; ++i) text += "</group>";
  text += "<phrase name=\"after\" text=\"also found\"/></group></group></group></group></data>";
  cTextManager& texts = *GetTextManager();
  RunOnSmallStack([&] {
    std::unique_ptr<cResourceXml> document = ResourceOf<cResourceXml>(text);
    texts.LoadTexts(cXmlResourceRef(document.get()));
  });
  EXPECT_EQ(GetTextManager()->Get("deep\\s\\bottom"), u"found");
  EXPECT_EQ(GetTextManager()->Get("deep\\s\\after"), u"also found");
}

// The expected bytes read as follows: chapter count 2, then "c" with one section "s" holding
// phrase "p" with the text "A\nB". Here the literal backslash-n has become a newline. Next comes
// the unnamed chapter, written as "default", with one section "default" holding one phrase "def"
// whose text is "def". The phrase placed directly in a chapter and the <other> element are not
// written.
TEST(TextResourceTest, ListElementBecomesTheBinaryFormAndBack) {
  cXmlDocument list;
  ASSERT_TRUE(list.Parse(R"(<resource name="texts" type="text_resource">
    <chapter name="c"><section name="s"><phrase name="p" text="A\nB"/><other name="x"/></section></chapter>
    <chapter><section><phrase/></section><phrase name="ignored"/></chapter>
  </resource>)"));
  cResourceText fromList("texts", cResourceDescriptor());
  fromList.LoadFromXml(list.Root());
  cMemoryStream written;
  fromList.WriteData(written);
  const std::string expected = LittleEndian(2) + StringBytes("c") + LittleEndian(1) + StringBytes("s") +
                               LittleEndian(1) + StringBytes("p") + WideBytes("A\nB") + StringBytes("default") +
                               LittleEndian(1) + StringBytes("default") + LittleEndian(1) + StringBytes("def") +
                               WideBytes("def");
  EXPECT_EQ(BytesOf(written), expected);

  std::unique_ptr<cResourceText> packed = ResourceOf<cResourceText>(expected);
  // The first AddRef loads the table from the held bytes, and it must equal the table built from
  // the list. The last Release unloads it and empties the table.
  EXPECT_EQ(packed->AddRef(), 1);
  EXPECT_EQ(packed->Table(), fromList.Table());
  packed->Release();
  EXPECT_TRUE(packed->Table().empty());
}

// Every cut of valid bytes, from 0 up to one byte short, must still report a successful Load but
// leave the table empty.
TEST(TextResourceTest, DamagedBinaryFormLoadsNothing) {
  cXmlDocument list;
  ASSERT_TRUE(list.Parse(R"(<r><chapter name="c"><section name="s"><phrase name="p" text="t"/></section></chapter></r>)"));
  cResourceText source("texts", cResourceDescriptor());
  source.LoadFromXml(list.Root());
  cMemoryStream written;
  source.WriteData(written);
  const std::string valid = BytesOf(written);
  // Every cut of the valid bytes, and a count far beyond them.
  for (size_t length = 0; length < valid.size(); ++length) {
    SCOPED_TRACE(length);
    cDebugCapture debugger;
    std::unique_ptr<cResourceText> text = ResourceOf<cResourceText>(valid.substr(0, length));
    EXPECT_TRUE(text->Load());
    EXPECT_TRUE(text->Table().empty());
  }
  cDebugCapture debugger;
  // substr(4) drops the real chapter count, putting 0x40000000 chapters in front of bytes that
  // hold one. This case must also log the damage with the resource's name.
  std::unique_ptr<cResourceText> huge = ResourceOf<cResourceText>(LittleEndian(0x40000000) + valid.substr(4));
  EXPECT_TRUE(huge->Load());
  EXPECT_TRUE(huge->Table().empty());
  EXPECT_NE(debugger.Text().find("Damaged text resource fixture"), std::string::npos) << debugger.Text();
}

// A list file under data/ defines a text resource. The folder is packed, the archive is written as
// packed.dat, and that file is opened as a second source. The packed resource keeps its kind, is
// no longer marked fromList, and its table loads from the binary form.
TEST(TextResourceTest, ListDefinedTextsArePackedInBinaryForm) {
  GetTextManager();
  cTempFolder folder;
  WriteTree({{"data/texts.resource",
              "<list><resource name=\"menu\" type=\"text_resource\">"
              "<chapter name=\"c\"><section name=\"s\"><phrase name=\"p\" text=\"x\"/></section></chapter>"
              "</resource></list>"}});
  {
    cResourceSource data("data");
    cMemoryStream archive;
    ASSERT_TRUE(data.WriteArchive(archive, cArchiver::kDefaultMethod));
    cTempFolder::WriteFile("packed.dat", BytesOf(archive));
    // Packing must leave the listed resource unreferenced.
    EXPECT_EQ(data.Resources()[0]->RefCount(), 0);
  }
  cResourceSource packed("packed.dat");
  ASSERT_EQ(packed.Resources().size(), 1u);
  auto& text = static_cast<cResourceText&>(*packed.Resources()[0]);
  EXPECT_STREQ(text.KindName(), "text_resource");
  EXPECT_FALSE(text.Descriptor().fromList);
  text.AddRef();
  EXPECT_EQ(text.Table(), (cTextTable{{"c", {{"s", {{"p", u"x"}}}}}}));
  text.Release();
}
