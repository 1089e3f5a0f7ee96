/*
 * Tests the XML document: parsing text into a tree of elements with attributes and text, and the
 * line and column in its error text on failure. It also covers reuse of node memory across parses,
 * writing back with tabs and escaped entities, and round trips between the two. Dump turns a tree
 * into a one-line picture so each case compares one string, and it checks every child's parent
 * link along the way. Entity handling is compared with reference functions that run each
 * replacement as its own pass, fed with thousands of reproducible random mixtures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "source/core/StringUtils.h"
#include "source/core/cMemoryStream.h"
#include "source/core/cXmlDocument.h"
#include "support/DebugCapture.h"
#include "support/SmallStack.h"

namespace {

// A compact picture of a tree: name, [attribute=value]..., {text}, (child,child...).
std::string Dump(const cXmlNode& element) {
  std::string out(element.Name());
  for (const cXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
    out.append("[").append(attribute->Name()).append("=").append(attribute->Text()).append("]");
  }
  // Braces appear only for non-empty text, so an element with empty text looks like one with none.
  if (!element.Text().empty()) out.append("{").append(element.Text()).append("}");
  if (element.FirstChild()) {
    out += "(";
    for (const cXmlNode* child = element.FirstChild(); child; child = child->Next()) {
      if (child != element.FirstChild()) out += ",";
      // Checking the parent link during the walk makes every case also verify the tree's back
      // pointers.
      EXPECT_EQ(child->Parent(), &element);
      out += Dump(*child);
    }
    out += ")";
  }
  return out;
}

struct cParseCase {
  const char* label;
  std::string input;
  bool parses;
  std::string expected;  // the tree when it parses, else the error text
};

}  // namespace

TEST(XmlDocumentTest, ParsesInputsIntoTreesOrFails) {
  // A token that reaches the end of the input is never used, so failing inputs carry a
  // trailing blank after the offending token.
  const std::vector<cParseCase> cases = {
      {"attribute entities", "<a b=\"1&amp;2&#xD;&#xA;3\"/>", true, "a[b=1&2\n3]"},
      {"text entities, numeric ones kept", "<a>1 &amp; 2 &quot;3&quot; &#xA;</a>", true,
       "a{1 & 2 \"3\" &#xA;}"},
      {"text trimmed", "<a>  hello  </a>", true, "a{hello}"},
      {"empty body and self-closed", "<a><b></b><c/></a>", true, "a(b,c)"},
      {"multi-byte character at the end of text", "<a> caf\xC3\xA9\n</a>", true, "a{caf\xC3\xA9}"},
      {"byte-order mark and declaration",
       "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<a x=\"1\"/>", true, "a[x=1]"},
      {"comment before a child", "<a><!-- note --><b/></a>", true, "a(b)"},
      {"four-dash comment runs to the next double dash", "<a><!----><b/><!-- x --><c/></a>", true, "a(c)"},
      {"attribute order and duplicates kept", "<a y=\"2\" x=\"1\" y=\"3\"></a>", true, "a[y=2][x=1][y=3]"},
      {"unquoted value takes the next quoted text", "<a b=1 c=\"2\" d=\"3\"/>", true, "a[b=2][d=3]"},
      {"blanks around '='", "<a b = \"1\" c=\"2\"/>", true, "a[b=1][c=2]"},
      {"empty values", "<a b=\"\" c=\"x\"/>", true, "a[b=][c=x]"},
      {"value running to the end", "<a b=\"12", true, "a[b=12]"},
      {"opening quote as the last byte", "<a b=\"", true, "a[b=]"},
      {"elements open at the end are kept", "<a><b><c x=\"1\">", true, "a(b(c[x=1]))"},
      {"nested", "<r>\n\t<g n=\"1\">\n\t\t<p t=\"x\"/>\n\t</g>\n\t<g/>\n</r>", true, "r(g[n=1](p[t=x]),g)"},
      {"zero bytes", "", true, ""},
      {"only blanks", " \r\n\t ", true, ""},
      {"a second outermost element names the root again", "<a x=\"1\"/><b y=\"2\"/>", true, "b[x=1][y=2]"},
      {"end tag of another name", "<a></b> ", false, "line 1, column 6: Xml::Looking for name a but found b\n"},
      {"end tag with nothing open", "<a/></a> ", false,
       "line 1, column 7: Xml::Looking for name  but found a\n"},
      {"text before the first tag", "x <a/>", false,
       "line 1, column 1: XmlError::Open tag waiting, but found :x\n"},
      {"text after a child", "<a><b/>tail</a>", false,
       "line 1, column 8: XmlError::Open tag waiting, but found :tail\n"},
      {"attribute without '='", "<a b \"1\"/>", false, "line 1, column 6: Xml::Expected '=' but found \"\n"},
      {"slash not followed by '>'", "<a/x><b/>", false,
       "line 1, column 4: Xml::Missed close branch in node a\n"},
  };
  // For example, b=1 c="2" d="3" gives b=2 and d=3: the unquoted 1 is skipped, b takes the next
  // quoted text, and c is lost. "&#xD;&#xA;" in an attribute becomes one line feed, while in text
  // it stays as written. A second outermost element renames the root, and its attributes join the
  // first one's.
  for (const cParseCase& test : cases) {
    SCOPED_TRACE(test.label);
    // The root starts named "old", so a failed parse shows "old" while a successful one replaces
    // the name.
    cXmlDocument document("old");
    ASSERT_EQ(document.Parse(test.input), test.parses);
    if (test.parses) {
      EXPECT_EQ(Dump(document.Root()), test.expected);
      EXPECT_EQ(document.ErrorText(), "");
    } else {
      EXPECT_EQ(Dump(document.Root()), "old");
      // A failure's error text has the form "line L, column C: message" with a trailing newline.
      EXPECT_EQ(document.ErrorText(), test.expected);
    }
  }
}

TEST(XmlDocumentTest, ErrorTextNamesTheLineAndColumnOfTheTokenAtFault) {
  struct cPlaceCase {
    const char* label;
    std::string input;
    int line;
    int column;
  };
  const std::vector<cPlaceCase> cases = {
      {"end tag of another element", "<scene>\n\t<object name=\"a\">\n\t</scene>\n</scene> ", 3, 4},
      {"text after a child, lines ended by CR LF", "<a>\r\n<b/>\r\n  oops<c/></a>", 3, 3},
      {"columns count characters", "<a t=\"caf\xC3\xA9 \xE2\x98\x95\" u \"1\"/> ", 1, 17},
      {"a line feed decoded from an entity is no line", "<a v=\"1&#xD;&#xA;2\">\n<b/>tail</a>", 2, 5},
      {"the byte-order mark takes no column", "\xEF\xBB\xBF<a></b> ", 1, 6},
      {"slash not followed by '>'", "<a>\n  <b/x>\n</a>", 2, 6},
      {"after a comment over two lines", "<!-- one\ntwo -->\n<a></c> ", 3, 6},
  };
  for (const cPlaceCase& test : cases) {
    SCOPED_TRACE(test.label);
    cXmlDocument document;
    ASSERT_FALSE(document.Parse(test.input));
    const std::string place =
        "line " + std::to_string(test.line) + ", column " + std::to_string(test.column) + ": ";
    // Only the place prefix is compared; the parse cases cover the messages themselves.
    EXPECT_EQ(document.ErrorText().substr(0, place.size()), place) << document.ErrorText();
  }
}

TEST(XmlDocumentTest, ParsingAgainReusesMemoryOnlyOnceNoNodeOfTheLastParseIsLeft) {
  const std::string text = "<r k=\"v\"><a x=\"1 &amp; 2\">&amp;text<b/></a><c y=\"3\"/></r>";
  cXmlDocument document;
  ASSERT_TRUE(document.Parse(text));
  // Compares addresses as integers, so the first parse's pointer is never dereferenced after the
  // second parse.
  const auto firstChildAt = [&document] { return reinterpret_cast<uintptr_t>(document.Root().FirstChild()); };
  const uintptr_t firstParse = firstChildAt();
  ASSERT_TRUE(document.Parse(text));
  // Parsing the same text again puts the first child at the same address, so the node memory is
  // reused.
  EXPECT_EQ(firstChildAt(), firstParse);

  // A node moved out keeps the last parse's memory: the next parse takes new memory and leaves
  // the node whole.
  cXmlNode keeper("keeper");
  // Moving "a" to keeper takes it out of the document's tree while its memory still comes from the
  // last parse.
  keeper.AppendChild(document.Root().FindChild("a"));
  ASSERT_TRUE(document.Parse("<s><t z=\"4\">other text</t><u/><v/></s>"));
  // keeper's child keeps its decoded attribute and text although the document has parsed other
  // text since.
  EXPECT_EQ(Dump(keeper), "keeper(a[x=1 & 2]{&text}(b))");
  EXPECT_EQ(Dump(document.Root()), "s(t[z=4]{other text},u,v)");

  // Once the moved node is gone, a failed parse and a good one use the memory again.
  delete keeper.FindChild("a");
  EXPECT_FALSE(document.Parse("<s></x> "));
  ASSERT_TRUE(document.Parse(text));
  // A failed parse in between does not disturb the next good one.
  EXPECT_EQ(Dump(document.Root()), "r[k=v](a[x=1 & 2]{&text}(b),c[y=3])");
}

TEST(XmlDocumentTest, FailedParseDropsTheOldTreeButKeepsTheRootName) {
  cXmlDocument document("config");
  ASSERT_TRUE(document.Parse("<x k=\"v\">t<y/></x>"));
  ASSERT_EQ(Dump(document.Root()), "x[k=v]{t}(y)");

  EXPECT_FALSE(document.Parse("<a></b> "));
  // On failure the attributes and children go, but the root's name and text stay, leaving "x{t}".
  EXPECT_EQ(Dump(document.Root()), "x{t}");
}

TEST(XmlDocumentTest, DeepAndLongInputsParseAndFree) {
  // Parsed and freed on a small stack, which a parser or a tree that recursed per level would
  // overflow.
  constexpr int kDepth = 20000;
  // The deep document is built, parsed and destroyed inside the small-stack call, so both parsing
  // and destruction run there.
  RunOnSmallStack([] {
    std::string deep;
    // Tags are left unclosed, so each opens a child of the one before, as the open-at-the-end case
    // allows.
    for (int i = 0; i < kDepth; ++i) deep += "<a>";
    cXmlDocument document;
    ASSERT_TRUE(document.Parse(deep));
    int depth = 0;
    for (const cXmlNode* element = &document.Root(); element; element = element->FirstChild()) ++depth;
    // Asks for nearly the full depth rather than exactly kDepth levels.
    EXPECT_GT(depth, kDepth - 10);
  });

  std::string longName(100000, 'n');
  std::string longValue(100000, 'v');
  cXmlDocument document;
  // A 100000-character name and value check that long tokens are kept whole.
  ASSERT_TRUE(document.Parse("<" + longName + " x=\"" + longValue + "\"/>"));
  EXPECT_EQ(document.Root().Name(), longName);
  EXPECT_EQ(document.Root().GetAttribute("x")->Text(), longValue);
}

namespace {

struct cWriteCase {
  const char* label;
  void (*build)(cXmlNode& root);
  std::string expected;  // after the header line
};

}  // namespace

TEST(XmlDocumentTest, WritesElementsByteExact) {
  // Elements without text or children close themselves. Children go on their own lines with one
  // tab per level, and text stays on the start tag's line. Attributes escape & and the quote and
  // turn a line break into "&#xD;&#xA;", leaving <, > and ' alone. Text escapes the & of "&quot;",
  // so it reads back literally.
  const std::vector<cWriteCase> cases = {
      {"empty root", [](cXmlNode&) {}, "<config/>"},
      {"configuration item",
       [](cXmlNode& root) {
         cXmlNode* item = root.AddChildPath("item");
         item->AddAttribute("id", "video.x");
         item->AddAttribute("value", "10");
       },
       "<config>\n\t<item id=\"video.x\" value=\"10\"/>\n</config>"},
      {"text without children", [](cXmlNode& root) { root.SetText("t"); }, "<config>t</config>"},
      {"text and nested children",
       [](cXmlNode& root) {
         root.SetText("t");
         // The backslash makes one level per step: b, then c inside it.
         root.AddChildPath("b\\c");
         root.AddChildPath("d")->SetText("e");
       },
       "<config>t\n\t<b>\n\t\t<c/>\n\t</b>\n\t<d>e</d>\n</config>"},
      {"escaping",
       [](cXmlNode& root) {
         root.AddAttribute("v", "a&b\"c\r\nd<>'");
         root.SetText("&quot;");
       },
       "<config v=\"a&amp;b&quot;c&#xD;&#xA;d<>'\">&amp;quot;</config>"},
  };
  for (const cWriteCase& test : cases) {
    SCOPED_TRACE(test.label);
    cXmlDocument document("config");
    test.build(document.Root());
    // Every output begins with the fixed declaration line.
    EXPECT_EQ(document.ToText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + test.expected);
  }
}

TEST(XmlDocumentTest, AttributeValuesRoundTrip) {
  const std::vector<std::string> values = {
      "", "plain", "a & b", "say \"hi\"", "line\nbreak", "&amp; spelled out",
      std::string(10000, 'x') + "&\"\n" + std::string(10000, 'y'),
  };
  for (const std::string& value : values) {
    SCOPED_TRACE(value.substr(0, 40));
    cXmlDocument written("config");
    written.Root().AddChildPath("item")->AddAttribute("value", value);

    cXmlDocument read;
    ASSERT_TRUE(read.Parse(written.ToText()));
    // The default "missing" tells an absent attribute apart from the empty value in the list.
    EXPECT_EQ(GetXmlAttribute(*read.Root().FindChild("item"), "value", "missing"), value);
  }
}

TEST(XmlDocumentTest, LongTextIsWrittenIntact) {
  cXmlDocument document("config");
  std::string text(10000, 't');
  document.Root().SetText(text);
  // kHeader equals the declaration line with its newline, as the earlier expectations spell out.
  EXPECT_EQ(document.ToText(), std::string(cXmlDocument::kHeader) + "<config>" + text + "</config>");
}

TEST(XmlDocumentTest, SavesOverOldContentAndReadsStreamsWhole) {
  cMemoryStream stream;
  const std::string old(500, 'o');
  // The 500 old bytes are more than the new document, so Save must shrink the stream, not just
  // overwrite its start.
  stream.Write(old.data(), static_cast<uint32_t>(old.size()));

  cXmlDocument written("config");
  // The root is already "config", so the path adds a second "config" under it and "item" below
  // that.
  written.Root().AddChildPath("config\\item")->AddAttribute("id", "k");
  ASSERT_TRUE(written.Save(stream));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size()), written.ToText());

  cXmlDocument read(stream);
  EXPECT_EQ(Dump(read.Root()), "config(config(item[id=k]))");

  cMemoryStream notXml;
  notXml.Write("x <a/>", 6);
  // A stream that fails to parse leaves the root with an empty name.
  EXPECT_EQ(Dump(cXmlDocument(notXml).Root()), "");
}

namespace {

// The entity rules as separate passes over the whole text, each on the output of the one before.
std::string DecodeByPasses(std::string text, bool attribute) {
  // Order matters: "&amp;" goes first, so "&amp;quot;" becomes "&quot;" and then a quote.
  ReplaceAll(text, "&amp;", "&");
  ReplaceAll(text, "&quot;", "\"");
  if (attribute) {
    // In attributes "&#xA;" vanishes and "&#xD;" becomes a line feed, so the written pair
    // "&#xD;&#xA;" reads back as one line feed.
    ReplaceAll(text, "&#xA;", "");
    ReplaceAll(text, "&#xD;", "\n");
  }
  return text;
}

std::string EscapeByPasses(std::string text) {
  // "&" is escaped first so the ampersands of entities added later are not escaped again.
  ReplaceAll(text, "&", "&amp;");
  // A line feed becomes the entity pair, and lone carriage returns are then dropped, so "\r\n" and
  // "\n\r" both give "&#xD;&#xA;".
  ReplaceAll(text, "\n", "&#xD;&#xA;");
  ReplaceAll(text, "\r", "");
  ReplaceAll(text, "\"", "&quot;");
  return text;
}

// Texts stitched from entity pieces, so that entities meet, nest and break off in every way.
std::vector<std::string> EntityMixtures() {
  // Whole entities, halves of them and bare ampersands let neighbouring pieces form entities
  // across their joins.
  const std::vector<std::string> pieces = {"&",     "amp;",  "quot;", "#xA;", "#xD;", "&amp;", "&quot;",
                                           "&#xA;", "&#xD;", "&#x",   "A;",   "D;",   "q",     "x"};
  std::vector<std::string> texts;
  // The state advances as a linear congruential generator from a fixed seed, so the 3000 mixtures
  // are the same on every run.
  uint32_t state = 7;
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    state = state * 1664525u + 1013904223u;
    // (state >> 16) % 7 is 0 to 6, so each text has 1 to 7 pieces.
    const uint32_t count = 1 + (state >> 16) % 7;
    for (uint32_t piece = 0; piece < count; ++piece) {
      state = state * 1664525u + 1013904223u;
      text += pieces[(state >> 16) % pieces.size()];
    }
    texts.push_back(text);
  }
  return texts;
}

}  // namespace

TEST(XmlDocumentTest, EntitiesDecodeAsIfEachRuleRanOverTheWholeText) {
  for (const std::string& raw : EntityMixtures()) {
    SCOPED_TRACE(raw);
    cXmlDocument document;
    // The same raw text goes into an attribute and into the text, because the two decode with
    // different rules.
    ASSERT_TRUE(document.Parse("<a v=\"" + raw + "\">" + raw + "</a>"));
    EXPECT_EQ(document.Root().GetAttribute("v")->Text(), DecodeByPasses(raw, true));
    EXPECT_EQ(document.Root().Text(), DecodeByPasses(raw, false));
  }
}

TEST(XmlDocumentTest, EscapingMatchesEachRuleRunOverTheWholeText) {
  const std::vector<std::string> values = {"a&b",
                                          "\r\n",
                                          "\n\r",
                                          "\"&\"",
                                          "&amp;\n",
                                          "x\r\r\"y\n&",
                                          "plain",
                                          "plain text longer than a word",
                                          "abcdefgh&",
                                          "abcdefg\"hijklmno\rpqrstuv\nwxyz0123&&456789"};
  for (const std::string& value : values) {
    SCOPED_TRACE(value);
    cXmlDocument document("c");
    document.Root().AddAttribute("v", value);
    document.Root().SetText(value);
    const std::string escaped = EscapeByPasses(value);
    // Here the attribute and the text get the same escaping.
    EXPECT_EQ(document.ToText(), std::string(cXmlDocument::kHeader) + "<c v=\"" + escaped + "\">" + escaped + "</c>");
  }
}

TEST(XmlDocumentTest, WriterRefusesATreeWhoseIndentationPassesTheLimit) {
  // A chain's text holds about depth * depth tabs: a quarter deeper than the square root of the
  // limit passes it by half.
  const int depth = static_cast<int>(std::sqrt(double(cXmlDocument::kMaxTextSize))) * 5 / 4;
  std::string deep;
  for (int i = 0; i < depth; ++i) deep += "<a>";
  cXmlDocument document;
  ASSERT_TRUE(document.Parse(deep));

  cDebugCapture debugger;
  // A tree over the limit yields an empty string and a debug message naming the root.
  EXPECT_EQ(document.ToText(), "");
  EXPECT_NE(debugger.Text().find("Error: XML document <a> not written"), std::string::npos) << debugger.Text();

  cMemoryStream stream;
  stream.Write("old", 3);
  EXPECT_FALSE(document.Save(stream));
  // Save fails without touching the stream, so the old three bytes remain.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(stream.Data()), stream.Size()), "old");
}

TEST(XmlDocumentTest, DeepButBoundedTreeIsWrittenAndReadBack) {
  constexpr int kDepth = 2000;
  cXmlDocument written("a");
  cXmlNode* element = &written.Root();
  // Each step adds one level under the previous one, giving kDepth levels counting the root.
  for (int level = 1; level < kDepth; ++level) element = element->AddChildPath("a");
  element->AddAttribute("leaf", "1");

  const std::string text = written.ToText();
  // Each level below the root adds its indentation twice, before the start and the end tag.
  EXPECT_GT(text.size(), size_t{kDepth} * (kDepth - 1));

  cXmlDocument read;
  ASSERT_TRUE(read.Parse(text));
  int depth = 1;
  const cXmlNode* last = &read.Root();
  for (; last->FirstChild(); last = last->FirstChild()) ++depth;
  EXPECT_EQ(depth, kDepth);
  EXPECT_EQ(GetXmlAttribute(*last, "leaf", ""), "1");
  // Parsing and writing again reproduces the text byte for byte, tabs included.
  EXPECT_EQ(read.ToText(), text);
}
