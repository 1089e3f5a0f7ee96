/*
 * Tests for editing a cXmlNode tree: lookup and creation by backslash-separated paths, moving and
 * deleting children, attribute edits, Swap, attribute readers with defaults, handler dispatch over
 * siblings, and parsed nodes that outlive their cXmlDocument. ChildNames and Dump flatten a node's
 * children or attributes into strings, so each expectation compares a whole list in order.
 * ChildNames also checks every child's parent pointer on the way, so a broken link fails any test
 * that lists children. Several tests run the same edit on a hand-built node and on a parsed one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/core/cXmlDocument.h"
#include "source/core/cXmlHandlerMap.h"
#include "source/core/cXmlNode.h"

namespace {

// Walks the sibling chain from FirstChild through Next and records each child as name followed by
// text, so a child "a" with text "1" reads "a1".
std::vector<std::string> ChildNames(const cXmlNode& element) {
  std::vector<std::string> names;
  for (const cXmlNode* child = element.FirstChild(); child; child = child->Next()) {
    EXPECT_EQ(child->Parent(), &element);
    names.push_back(std::string(child->Name()) + std::string(child->Text()));
  }
  return names;
}

// The name and the attributes: name[key=value]...
std::string Dump(const cXmlNode& element) {
  std::string out(element.Name());
  for (const cXmlAttribute* attribute = element.FirstAttribute(); attribute; attribute = attribute->Next()) {
    out.append("[").append(attribute->Name()).append("=").append(attribute->Text()).append("]");
  }
  return out;
}

}  // namespace

// Builds root with a(text "1") and a second a that holds b, so each lookup below can only succeed
// through the first a.
TEST(XmlNodeTest, FindChildFollowsOnlyTheFirstChildOfEachName) {
  cXmlNode root("root");
  root.AddChildPath("a")->SetText("1");
  root.AddChildPath("a");
  root.FirstChild()->Next()->AddChildPath("b");

  // An empty path resolves to the first child, not to root itself.
  EXPECT_EQ(root.FindChild(""), root.FirstChild());
  EXPECT_EQ(root.FindChild("a")->Text(), "1");
  // b exists only under the second a, and lookup follows just the first a of each name, so the
  // path finds nothing.
  EXPECT_EQ(root.FindChild("a\\b"), nullptr);
  EXPECT_EQ(root.FindChild("x"), nullptr);
}

TEST(XmlNodeTest, AddChildPathReusesParentsAndAlwaysAddsTheLastPart) {
  cXmlNode root("config");
  // Both calls reuse the one existing a but each adds a fresh b, so first and second differ and a
  // ends up with two children named b.
  cXmlNode* first = root.AddChildPath("a\\b");
  cXmlNode* second = root.AddChildPath("a\\b");
  EXPECT_NE(first, second);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a"}));
  EXPECT_EQ(ChildNames(*root.FindChild("a")), (std::vector<std::string>{"b", "b"}));
  // With two b children, path lookup returns the first one added.
  EXPECT_EQ(root.FindChild("a\\b"), first);

  // A path equal to root's own name still adds a child under root rather than resolving to root.
  cXmlNode* inner = root.AddChildPath("config");
  EXPECT_EQ(inner->Parent(), &root);
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"a", "config"}));
}

TEST(XmlNodeTest, AppendChildAndDeleteKeepBothListsLinked) {
  cXmlNode from("from");
  cXmlNode to("to");
  for (const char* name : {"x", "y", "z"}) from.AddChildPath(name);
  cXmlNode* y = from.FindChild("y");
  cXmlNode* z = from.FindChild("z");

  // AppendChild takes the node out of its old parent's list before linking it into the new one,
  // shown here from the middle and from the end of from's list.
  to.AppendChild(y);  // from the middle
  to.AppendChild(z);  // from the end
  EXPECT_EQ(ChildNames(from), (std::vector<std::string>{"x"}));
  EXPECT_EQ(ChildNames(to), (std::vector<std::string>{"y", "z"}));
  EXPECT_EQ(z->Previous(), y);
  // After z left the end of from, x must be both first and last, so its Next is null.
  EXPECT_EQ(from.FirstChild()->Next(), nullptr);

  // Deleting a node unlinks it from its parent, so z becomes the first child and loses its
  // Previous.
  delete y;
  EXPECT_EQ(ChildNames(to), (std::vector<std::string>{"z"}));
  EXPECT_EQ(z->Previous(), nullptr);
  // Appending after the deletion checks that the parent's last-child link still points at z.
  to.AddChildPath("w");
  EXPECT_EQ(ChildNames(to), (std::vector<std::string>{"z", "w"}));
}

TEST(XmlNodeTest, ChildrenLeaveEitherEndOfTheListCleanly) {
  cXmlNode element("e");
  for (const char* name : {"c1", "c2", "c3"}) element.AddChildPath(name);

  // Removing the head must move the first-child link to c2.
  delete element.FindChild("c1");
  EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"c2", "c3"}));
  delete element.FindChild("c3");
  // After the tail c3 is removed, c2 is the only child and has no Previous.
  EXPECT_EQ(element.FindChild("c2")->Previous(), nullptr);

  // c4 must follow c2, which shows the last-child link moved back to c2 when c3 was deleted.
  element.AddChildPath("c4");
  EXPECT_EQ(ChildNames(element), (std::vector<std::string>{"c2", "c4"}));
  EXPECT_EQ(element.FindChild("c4")->Previous(), element.FindChild("c2"));
}

TEST(XmlNodeTest, AttributeEditsKeepTheOrderOfTheOthers) {
  struct cCase {
    const char* what;
    void (*edit)(cXmlNode& element);
    std::string expected;
  };
  // Each case starts from e[k1=1][k2=2][k3=3]. AddAttribute always appends, even under an existing
  // name. SetAttribute changes a match in place, or appends when the name is new. The self-set
  // case passes a view into the attribute's own text ("3".substr(0,1) is "3"), so the value must
  // survive being overwritten from itself.
  const cCase cases[] = {
      {"added at the end, also under a name already there",
       [](cXmlNode& element) {
         element.AddAttribute("k4", "4");
         element.AddAttribute("k1", "again");
       },
       "e[k1=1][k2=2][k3=3][k4=4][k1=again]"},
      {"set in place", [](cXmlNode& element) { EXPECT_TRUE(element.SetAttribute("k2", "two")); },
       "e[k1=1][k2=two][k3=3]"},
      {"set from its own value",
       [](cXmlNode& element) { element.SetAttribute("k3", element.GetAttribute("k3")->Text().substr(0, 1)); },
       "e[k1=1][k2=2][k3=3]"},
      {"set under a new name appends", [](cXmlNode& element) { element.SetAttribute("k5", ""); },
       "e[k1=1][k2=2][k3=3][k5=]"},
      {"first, middle and last removed",
       [](cXmlNode& element) {
         EXPECT_TRUE(element.RemoveAttribute("k1"));
         EXPECT_TRUE(element.RemoveAttribute("k3"));
         // Removing a name that is no longer present reports false and changes nothing.
         EXPECT_FALSE(element.RemoveAttribute("k3"));
         element.AddAttribute("k6", "6");
         EXPECT_TRUE(element.RemoveAttribute("k2"));
       },
       "e[k6=6]"},
  };
  // Each edit on an element made by hand and on a parsed one, whose attributes live in its parse.
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.what);
    cXmlNode element("e");
    // The values come from the names with the k dropped, so k1=1, k2=2, k3=3, matching the parsed
    // element below.
    for (const char* name : {"k1", "k2", "k3"}) element.AddAttribute(name, std::string_view(name).substr(1));
    test.edit(element);
    EXPECT_EQ(Dump(element), test.expected);

    cXmlDocument document;
    // The parsed element holds the same three attributes, so every case must also give the same
    // dump on it.
    ASSERT_TRUE(document.Parse("<r><e k1=\"1\" k2=\"2\" k3=\"3\"/></r>"));
    test.edit(*document.Root().FindChild("e"));
    EXPECT_EQ(Dump(*document.Root().FindChild("e")), test.expected);
  }
}

TEST(XmlNodeTest, SwapMovesSubtreesToTheirNewOwners) {
  cXmlNode a("a");
  a.SetText("ta");
  a.AddAttribute("k", "v");
  a.AddChildPath("child");
  cXmlNode b("b");

  // Swap exchanges name, text, attributes and children, so a takes empty b's contents and b
  // receives all of a's.
  a.Swap(b);
  EXPECT_EQ(a.Name(), "b");
  EXPECT_EQ(a.FirstChild(), nullptr);
  EXPECT_EQ(a.FirstAttribute(), nullptr);
  EXPECT_EQ(b.Text(), "ta");
  EXPECT_EQ(GetXmlAttribute(b, "k", ""), "v");
  EXPECT_EQ(ChildNames(b), (std::vector<std::string>{"child"}));

  // ClearChildren empties the attributes along with the children but leaves the name.
  b.ClearChildren();
  EXPECT_EQ(b.FirstChild(), nullptr);
  EXPECT_EQ(b.FirstAttribute(), nullptr);
  EXPECT_EQ(b.Name(), "a");
}

TEST(XmlNodeTest, AttributeReadersFallBackToTheDefault) {
  cXmlNode element("e");
  element.AddAttribute("name", "caf\xC3\xA9");
  element.AddAttribute("empty");

  // Lookup is by exact name, so a prefix of an existing name does not match.
  EXPECT_EQ(element.GetAttribute("nam"), nullptr);
  EXPECT_EQ(GetXmlAttribute(element, "name", "d"), "caf\xC3\xA9");
  // A present but empty attribute returns "" instead of the default; a name differing only in case
  // falls back to the default.
  EXPECT_EQ(GetXmlAttribute(element, "empty", "d"), "");
  EXPECT_EQ(GetXmlAttribute(element, "Name", "d"), "d");
  // The wide reader converts the stored UTF-8 text to the UTF-16 string expected here, and still
  // falls back to its default.
  EXPECT_EQ(GetXmlAttributeWide(element, "name", u"d"), u"caf\u00e9");
  EXPECT_EQ(GetXmlAttributeWide(element, "missing", u"d"), u"d");
}

namespace {

// Logs which handler ran and the text of the element it received, so the test can check both the
// order and the choice of handler.
struct cRecorder {
  std::vector<std::string> seen;
  void OnA(cXmlNode* element) { seen.push_back("A:" + std::string(element->Text())); }
  void OnB(cXmlNode* element) { seen.push_back("B:" + std::string(element->Text())); }
};

}  // namespace

TEST(XmlNodeTest, HandlerMapDispatchesSiblingsByTag) {
  cXmlNode root("root");
  int index = 0;
  // Children are a0, c1, b2, a3, d4, each with its position as text.
  for (const char* name : {"a", "c", "b", "a", "d"}) root.AddChildPath(name)->SetText(std::to_string(index++));

  cRecorder recorder;
  cXmlHandlerMap handlers;
  handlers.Set("a", MakeDelegate(&recorder, &cRecorder::OnB));
  // A second Set for the same tag replaces the first, so a dispatches to OnA.
  handlers.Set("a", MakeDelegate(&recorder, &cRecorder::OnA));
  handlers.Set("b", MakeDelegate(&recorder, &cRecorder::OnB));
  // d gets an empty delegate, so reaching d calls nothing.
  handlers.Set("d", {});

  // Dispatch starts at c1 and walks the later siblings. c has no handler, b2 goes to OnB, a3 goes
  // to OnA, and d4 does nothing. a0 is never reached, which gives exactly B:2 then A:3.
  handlers.Dispatch(root.FirstChild()->Next());
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{"B:2", "A:3"}));
}

TEST(XmlNodeTest, ParsedNodesMovedOutOfTheirDocumentOutliveIt) {
  cXmlNode keeper("keeper");
  {
    cXmlDocument document;
    ASSERT_TRUE(document.Parse("<r><a k=\"1\"><b/></a><c/><d/></r>"));
    // a and d move out of the parsed tree and c is deleted, so the document root is left with no
    // children before the document is destroyed.
    keeper.AppendChild(document.Root().FindChild("a"));
    keeper.AppendChild(document.Root().FindChild("d"));
    delete document.Root().FindChild("c");
    EXPECT_EQ(document.Root().FirstChild(), nullptr);
  }
  // After the document is gone, the moved nodes must still hold their names, their attribute and
  // their own parsed child b.
  EXPECT_EQ(ChildNames(keeper), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(GetXmlAttribute(*keeper.FindChild("a"), "k", ""), "1");
  EXPECT_EQ(ChildNames(*keeper.FindChild("a")), (std::vector<std::string>{"b"}));

  // A node that came from a parse can be deleted and extended under its new owner, just like a
  // node built by hand.
  delete keeper.FindChild("a");
  EXPECT_EQ(ChildNames(keeper), (std::vector<std::string>{"d"}));
  keeper.FindChild("d")->AddChildPath("e");
  EXPECT_EQ(ChildNames(*keeper.FindChild("d")), (std::vector<std::string>{"e"}));
}

TEST(XmlNodeTest, EditsOfAParsedTreeKeepEveryNodeAndTextAlive) {
  // Each edit touches the parsed tree; the tree is then dropped by parsing anew, and whatever
  // the edit took out or put in must still read back whole (the sanitizers watch the rest).
  struct cCase {
    const char* what;
    void (*edit)(cXmlDocument& document, cXmlNode& keeper);
    std::vector<std::string> keeperChildren;
  };
  const cCase cases[] = {
      {"a parsed node moved out",
       [](cXmlDocument& document, cXmlNode& keeper) { keeper.AppendChild(document.Root().FindChild("a")); },
       {"a&text"}},
      {"a parsed node swapped with a heap node",
       [](cXmlDocument& document, cXmlNode& keeper) {
         keeper.AddChildPath("h")->Swap(*document.Root().FindChild("a"));
       },
       {"a&text"}},
      {"a heap node swapped into the tree",
       [](cXmlDocument& document, cXmlNode& keeper) {
         // The heap node h is swapped with the parsed b, so keeper's child now reads just "b", and
         // the parsed tree holds h's contents.
         cXmlNode* heap = keeper.AddChildPath("h");
         heap->SetText("mine");
         document.Root().FindChild("b")->Swap(*heap);
       },
       {"b"}},
      {"parsed text replaced",
       [](cXmlDocument& document, cXmlNode&) { document.Root().FindChild("a")->SetText("new"); },
       {}},
      {"a heap child under a parsed node",
       [](cXmlDocument& document, cXmlNode&) { document.Root().FindChild("b")->AddChildPath("c"); },
       {}},
      {"a heap attribute on the root",
       [](cXmlDocument& document, cXmlNode&) { document.Root().AddAttribute("z", "1"); },
       {}},
      {"a heap attribute on a parsed node",
       [](cXmlDocument& document, cXmlNode&) { document.Root().FindChild("b")->AddAttribute("z", "1"); },
       {}},
      {"a parsed attribute replaced",
       [](cXmlDocument& document, cXmlNode&) { document.Root().FindChild("a")->SetAttribute("x", "2"); },
       {}},
      {"a parsed attribute removed",
       [](cXmlDocument& document, cXmlNode&) { document.Root().FindChild("a")->RemoveAttribute("x"); },
       {}},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.what);
    cXmlNode keeper("keeper");
    cXmlDocument document;
    // The entity is decoded both in text and in attribute values, so a's text reads "&text" and x
    // reads "1 & 2".
    ASSERT_TRUE(document.Parse("<r k=\"v\"><a x=\"1 &amp; 2\">&amp;text</a><b/></r>"));
    test.edit(document, keeper);
    // Parsing again throws away the first tree. Anything the edit moved into keeper must stay
    // readable afterwards.
    ASSERT_TRUE(document.Parse("<s/>"));
    EXPECT_EQ(ChildNames(keeper), test.keeperChildren);
    if (const cXmlNode* a = keeper.FindChild("a")) {
      EXPECT_EQ(GetXmlAttribute(*a, "x", ""), "1 & 2");
    }
  }
}
