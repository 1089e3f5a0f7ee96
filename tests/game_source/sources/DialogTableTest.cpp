/*
 * Tests ReadDialogTable against small XML documents. Read parses the text with cXmlDocument and
 * hands the root to ReadDialogTable. Flatten turns the resulting dialogue, entry and line nesting
 * into one string per entry, so a whole table compares against an expected vector. One test walks
 * a table of cases showing which group holds the dialogues and how names and texts are read; the
 * other checks that UTF-8 attribute text comes out as UTF-16.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/core/cXmlDocument.h"
#include "sources/DialogTable.h"

namespace {

cDialogTable Read(const std::string& text) {
  cXmlDocument document;
  // EXPECT_TRUE does not stop the helper, so a parse failure reports the parser's error text and
  // the root is still read.
  EXPECT_TRUE(document.Parse(text)) << document.ErrorText();
  return ReadDialogTable(document.Root());
}

// dialogue/entry: speaker=text|speaker=text..., in map order.
std::vector<std::string> Flatten(const cDialogTable& table) {
  std::vector<std::string> out;
  for (const auto& [dialog, entries] : table) {
    for (const auto& [entry, lines] : entries) {
      // Worked example: dialogue "d", entry "e", lines x "one" and y with no text give
      // "d/e:[x]one|[y]|".
      std::string text = dialog + "/" + entry + ":";
      for (const cDialogLine& line : lines) {
        // Each UTF-16 unit is narrowed to one char, so the cases that go through Flatten keep
        // their texts ASCII.
        text += "[" + line.speaker + "]" + std::string(line.text.begin(), line.text.end()) + "|";
      }
      out.push_back(text);
    }
  }
  return out;
}

}  // namespace

// Only positions count below "dialogs"; the groups above are found by name and by order.
TEST(DialogTableTest, DialoguesAreFoundByGroupPositionAndReadByPosition) {
  // why names the case in any failure trace. expected follows the table's order: in the fifth case
  // the unnamed entry "" comes before "e", giving "d/:[]3|" first.
  const struct {
    const char* why;
    const char* document;
    std::vector<std::string> expected;
  } cases[] = {
      {"element names below dialogs are not examined",
       "<s><group><group name=\"dialogs\"><a name=\"d\"><b name=\"e\"><c name=\"x\" text=\"one\"/><z name=\"y\"/></b></a>"
       "</group></group></s>",
       {"d/e:[x]one|[y]|"}},
      {"only the root's first group is searched",
       "<s><other/><group name=\"first\"><group name=\"x\"/></group><group><group name=\"dialogs\"><d name=\"d\"/>"
       "</group></group></s>",
       {}},
      {"the first group named exactly dialogs holds them",
       "<s><group><group name=\"Dialogs\"><d name=\"no\"><e name=\"e\"><l name=\"a\"/></e></d></group>"
       "<item name=\"dialogs\"><d name=\"no2\"><e name=\"e\"><l name=\"a\"/></e></d></item>"
       "<group name=\"dialogs\"><d name=\"yes\"><e name=\"e\"><l name=\"a\"/></e></d></group>"
       "<group name=\"dialogs\"><d name=\"later\"><e name=\"e\"><l name=\"a\"/></e></d></group></group></s>",
       {"yes/e:[a]|"}},
      {"speaker names lose blanks and control characters at both ends; texts keep theirs",
       "<s><group><group name=\"dialogs\"><d name=\"d\"><e name=\"e\"><l name=\" \t heroine \n\" text=\" hi \"/></e>"
       "</d></group></group></s>",
       {"d/e:[heroine] hi |"}},
      {"names read twice add to the same entry; absent names are empty",
       "<s><group><group name=\"dialogs\"><d name=\"d\"><e name=\"e\"><l name=\"a\" text=\"1\"/></e></d>"
       "<d name=\"d\"><e name=\"e\"><l name=\"b\" text=\"2\"/></e><e><l text=\"3\"/></e></d></group></group></s>",
       {"d/:[]3|", "d/e:[a]1|[b]2|"}},
      {"no dialogs group", "<s><group name=\"dialogs\"/></s>", {}},
      {"no group at all", "<s/>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(Flatten(Read(c.document)), c.expected);
  }
}

TEST(DialogTableTest, LineTextsAreUtf8ReadAsUtf16) {
  const cDialogTable table =
      Read("<s><group><group name=\"dialogs\"><d name=\"d\"><e name=\"e\"><l name=\"a\" text=\"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC\"/>"
           "</e></d></group></group></s>");
  // at() throws when dialogue d or entry e is absent, which gtest reports as a failure.
  ASSERT_EQ(table.at("d").at("e").size(), 1u);
  // The nine UTF-8 bytes of the attribute become five UTF-16 units.
  EXPECT_EQ(table.at("d").at("e")[0].text, u"\u00E9t\u00E9 \u20AC");
}
