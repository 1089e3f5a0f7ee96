/*
 * Checks the parser that turns effect text into shader blocks and techniques. The text holds
 * @vertex and @fragment blocks closed by @end, @technique and @pass directives, and @include lines
 * served by a cEffectInclude. Each test parses into a fresh cEffectSource, passing the text, an
 * include handler or null, and a message string, then reads Blocks() and Techniques() back or
 * searches the messages. A pass holds the indices of its two blocks in Blocks(), and a failed
 * parse must leave both lists empty.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/render/cEffectInclude.h"
#include "platform/render/cEffectSource.h"

namespace {

// Serves included files from a map by exact name.
class cMapInclude : public cEffectInclude {
 public:
  // Takes the map by value and moves it in, so a braced list can be passed directly.
  explicit cMapInclude(std::map<std::string, std::string> files) : mFiles(std::move(files)) {}
  // Looks the name up exactly as the parser passes it, backslashes included; an unknown name
  // returns false and leaves text untouched.
  bool Open(std::string_view name, std::string& text) override {
    const auto found = mFiles.find(std::string(name));
    if (found == mFiles.end()) return false;
    text = found->second;
    return true;
  }

 private:
  std::map<std::string, std::string> mFiles;
};

constexpr const char* kBlocks =
    "@vertex V\nvoid main() {}\n@end\n"
    "@fragment F\nvoid main() {}\n@end\n";

using eStage = cEffectSource::eStage;

}  // namespace

// Techniques may come before the blocks their passes name, directives may be indented, padded or
// end in CR-LF, and comment and blank lines outside blocks are accepted; a technique with no pass
// is still kept.
TEST(EffectSourceTest, ReadsBlocksAndTechniquesInFileOrder) {
  const std::string text =
      "// an effect\n\n"
      "@technique Second\n"
      "@pass V F\n"
      "  @pass   V   G  \r\n"
      "@vertex V\r\nvoid main() { gl_Position = aPosition; }\r\n@end\r\n"
      "@fragment F\nvoid main() {}\n  @end\n"
      "@fragment G\nvoid main() {}\n@end\n"
      "@technique First\n"
      "@pass V G\n"
      "@technique Empty\n";
  cEffectSource source;
  std::string messages;
  ASSERT_TRUE(source.Parse(text, nullptr, messages)) << messages;
  EXPECT_EQ(messages, "");

  ASSERT_EQ(source.Blocks().size(), 3u);
  EXPECT_EQ(source.Blocks()[0].stage, eStage::Vertex);
  EXPECT_EQ(source.Blocks()[0].name, "V");
  EXPECT_EQ(source.Blocks()[0].code, "#line 7\nvoid main() { gl_Position = aPosition; }\n");
  EXPECT_EQ(source.Blocks()[2].stage, eStage::Fragment);
  EXPECT_EQ(source.Blocks()[2].name, "G");

  ASSERT_EQ(source.Techniques().size(), 3u);
  const cEffectSource::cTechnique& second = source.Techniques()[0];
  EXPECT_EQ(second.name, "Second");
  ASSERT_EQ(second.passes.size(), 2u);
  // Pass indices follow the blocks' order in the file (V 0, F 1, G 2), not the order in which the
  // passes name them.
  EXPECT_EQ(second.passes[0].vertex, 0u);
  EXPECT_EQ(second.passes[0].fragment, 1u);
  EXPECT_EQ(second.passes[1].fragment, 2u);
  EXPECT_EQ(source.Techniques()[1].name, "First");
  EXPECT_TRUE(source.Techniques()[2].passes.empty());
}

// Includes are text put in place, inside blocks or between them, with "#line" directives that
// keep the code on its own lines.
TEST(EffectSourceTest, IncludesPutTheirTextInPlaceWithItsLineNumbers) {
  cMapInclude include({{"shaders\\common.fxo", "float Half(float x) { return x * 0.5; }\n"},
                       {"blocks.fx", "@fragment F\nvoid main() {}\n@end\n"},
                       {"nested", "@include blocks.fx\n"}});
  const std::string text =
      "@vertex V\n"
      "@include shaders\\common.fxo\n"
      "void main() {}\n"
      "@end\n"
      "@include \"nested\"\n"
      "@technique T\n@pass V F\n";
  cEffectSource source;
  std::string messages;
  ASSERT_TRUE(source.Parse(text, &include, messages)) << messages;
  ASSERT_EQ(source.Blocks().size(), 2u);
  EXPECT_EQ(source.Blocks()[0].code, "#line 1\nfloat Half(float x) { return x * 0.5; }\n#line 3\nvoid main() {}\n");
  EXPECT_EQ(source.Blocks()[1].name, "F");
  EXPECT_EQ(source.Blocks()[1].code, "#line 2\nvoid main() {}\n");
}

// Each fault is reported as "file(line): what" and leaves nothing read.
TEST(EffectSourceTest, FaultsNameTheirFileAndLine) {
  // bad has its @end on its second line, self includes itself with no end, and empty gives no text
  // at all.
  cMapInclude include({{"bad", "\n@end\n"}, {"self", "@include self\n"}, {"empty", ""}});
  const std::string tail = "@technique T\n@pass V F\n";
  const struct {
    std::string text;
    const char* message;
  } cases[] = {
      {"void main() {}\n" + tail, "effect(1): text outside a block"},
      {"@end\n", "effect(1): @end outside a block"},
      {"@vertex V\nvoid main() {}\n", "effect(1): block V has no @end"},
      {"@vertex V\n@technique T\n@end\n", "effect(2): @technique inside a block"},
      {"@shader V\n", "effect(1): unknown directive @shader"},
      {"@vertex\n", "effect(1): @vertex needs one name"},
      {"@fragment 2x\n", "effect(1): @fragment needs one name"},
      {std::string(kBlocks) + "@vertex V\n@end\n" + tail, "effect(7): block V is defined twice"},
      {std::string(kBlocks) + tail + "@technique T\n", "effect(9): technique T is defined twice"},
      {std::string(kBlocks) + "@pass V F\n", "effect(7): @pass before any @technique"},
      {std::string(kBlocks) + "@technique T\n@pass V\n", "effect(8): @pass needs a vertex and a fragment block"},
      {std::string(kBlocks) + "@technique T\n@pass F F\n", "effect(8): no vertex block F"},
      {std::string(kBlocks) + "@technique T\n@pass V V\n", "effect(8): no fragment block V"},
      {kBlocks, "the effect has no technique"},
      {"@include missing.fx\n" + tail, "effect(1): cannot include 'missing.fx'"},
      {"@include\n", "effect(1): @include names no file"},
      {"@include bad\n", "bad(2): @end outside a block"},
      {"@include self\n", "self(1): includes nest deeper than 8"},
      {"@include empty\n", "the effect has no technique"},
  };
  // Messages are searched rather than compared, so a case passes as long as its fault is among
  // them.
  for (const auto& c : cases) {
    cEffectSource source;
    std::string messages;
    EXPECT_FALSE(source.Parse(c.text, &include, messages)) << c.text;
    EXPECT_NE(messages.find(c.message), std::string::npos) << c.text << "\ngave: " << messages;
    EXPECT_TRUE(source.Blocks().empty() && source.Techniques().empty()) << c.text;
  }
}

TEST(EffectSourceTest, IncludesFailWithoutAHandler) {
  cEffectSource source;
  std::string messages;
  // A null handler fails the include just as a missing file does, and the exact match shows a
  // single message ending in a newline.
  EXPECT_FALSE(source.Parse("@include common\n", nullptr, messages));
  EXPECT_EQ(messages, "effect(1): cannot include 'common'\n");
}

// An include that repeats a large text many times is stopped before it grows without bound.
TEST(EffectSourceTest, IncludedTextIsBounded) {
  // Fully expanded, the text would be 100 times 100 copies of 64 KiB while nesting only two deep,
  // so the stop must come from a bound on included length, not from the depth limit of 8.
  std::string many;
  for (int i = 0; i < 100; ++i) many += "@include big\n";
  cMapInclude include({{"big", std::string(64 * 1024, '/') + "\n"}, {"many", many}});
  std::string text;
  for (int i = 0; i < 100; ++i) text += "@include many\n";
  cEffectSource source;
  std::string messages;
  EXPECT_FALSE(source.Parse(text, &include, messages));
  EXPECT_NE(messages.find("included text is too long"), std::string::npos) << messages;
}
