/*
 * Tests the scene resource along its whole path: scene XML is imported into flat arrays
 * (characters, string offsets, nodes, matrices, colours, animation pairs, attribute pairs,
 * motions), those arrays are written to a binary file, and the file is read back, checked and
 * loaded through a stream or a resource list. The helpers build a resource straight from XML, wrap
 * loose elements in a resource named "scene", and turn each array into raw bytes so two scenes
 * compare array by array. Damage tests start from one written sample file, overwrite a single word
 * with PatchSceneFile and expect the load to refuse the whole scene with a logged line.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/SceneFileWriter.h"
#include "source/core/cXmlDocument.h"
#include "source/impl/SceneFileChecks.h"
#include "source/impl/SceneFileIo.h"
#include "source/impl/cSceneResource.h"
#include "support/ByteFixtures.h"
#include "support/ByteSwapScope.h"
#include "support/DebugCapture.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"

namespace {

// The scene the XML defines, imported by a resource named "scene".
std::unique_ptr<cSceneResource> Import(const std::string& xml) {
  // A failed parse is reported with the XML text, but the import still runs, so the scene-data
  // check below shows the result too.
  cXmlDocument document;
  EXPECT_TRUE(document.Parse(xml)) << xml;
  // The resource name becomes the root's name, which the bare-object test reads back as "scene".
  auto resource = std::make_unique<cSceneResource>("scene", cResourceDescriptor());
  resource->LoadFromXml(document.Root());
  EXPECT_NE(resource->GetSceneData(), nullptr);
  return resource;
}

// The first top-level object of a scene of one element.
cSceneFileNode FirstObject(const cSceneResource& resource) { return resource.GetRoot().Child(0); }

// Every import test goes through this wrapper, so node 0 is always the root named "scene" and the
// test's elements are its children.
std::string Wrapped(const std::string& inner) { return "<resource name=\"scene\">" + inner + "</resource>"; }

// Copies the array's memory as it is, so comparisons cover every float bit and byte of each
// record; three 4-byte offsets, for example, give a 12-character string.
template <class Element>
std::string BytesOfArray(const std::vector<Element>& array) {
  return std::string(reinterpret_cast<const char*>(array.data()), array.size() * sizeof(Element));
}

// The order is fixed, so a mismatch in the compared vectors points to one array by its position: 0
// characters, 1 string offsets, 2 nodes, and so on up to 7 motions.
std::vector<std::string> ArraysOf(const cSceneFileData& scene) {
  return {BytesOfArray(scene.characters), BytesOfArray(scene.stringOffsets), BytesOfArray(scene.nodes),
          BytesOfArray(scene.matrices),   BytesOfArray(scene.colors),        BytesOfArray(scene.animationPairs),
          BytesOfArray(scene.attributePairs), BytesOfArray(scene.motions)};
}

// Reverses the four bytes: 0x11223344 gives 0x44000000 from the left shift by 24, 0x220000 and
// 0x3300 from the masked middle shifts, and 0x11 from the right shift by 24, which add up to
// 0x44332211.
uint32_t SwapBytes(uint32_t value) {
  return value >> 24 | (value >> 8 & 0xFF00u) | (value << 8 & 0xFF0000u) | value << 24;
}

}  // namespace

TEST(SceneFileImportTest, RootAndBareObjectTakeTheDefaults) {
  const auto resource = Import(Wrapped("<button/>"));
  const cSceneFileNode root = resource->GetRoot();
  EXPECT_EQ(root.Name(), "scene");
  EXPECT_EQ(root.Kind(), "object");
  // Index 0 in each table is shared by every object that takes the default, which is why the
  // root's name, matrix and colour all read 0.
  EXPECT_EQ(root.Record().name, 0);
  EXPECT_EQ(root.Record().matrix, 0);
  EXPECT_EQ(root.Record().color, 0);
  ASSERT_EQ(root.ChildCount(), 1);

  const cSceneFileNode button = FirstObject(*resource);
  EXPECT_EQ(button.Name(), "scene");
  EXPECT_EQ(button.Kind(), "button");
  // An unset model or track holds kSceneNoString rather than the index of an empty string.
  EXPECT_EQ(button.Record().model, kSceneNoString);
  EXPECT_EQ(button.Record().track, kSceneNoString);
  EXPECT_EQ(button.Record().shaderRequirement, kSceneAnyShaders);
  const D3DXMATRIX identity;
  // Compared with memcmp, byte for byte, not float by float.
  EXPECT_EQ(std::memcmp(&button.Matrix(), &identity, sizeof identity), 0);
  EXPECT_EQ(button.Record().color, 0);
  // White: four channels of 1 adding up to 4.
  EXPECT_EQ(button.Color().r + button.Color().g + button.Color().b + button.Color().a, 4.0f);
  EXPECT_TRUE(button.IsVisible());
  EXPECT_TRUE(button.IsEnabled());
  EXPECT_EQ(button.ChildCount(), 0);
  EXPECT_TRUE(button.AttributePairs().empty());
  // Identity and white are stored once; the empty string never.
  EXPECT_EQ(resource->GetSceneData()->matrices.size(), 1u);
  EXPECT_EQ(resource->GetSceneData()->colors.size(), 1u);
}

TEST(SceneFileImportTest, ObjectAttributesAreReadAsTheirMeaning) {
  struct cCase {
    const char* attributes;
    void (*expect)(const cSceneFileNode& node);
  };
  // Several cases check spelling. Only the lowercase spellings are matched, so
  // shader_req="Must_Be" gives 0, and visible="TRUE" or enable="yes" read as false, like "0" and
  // "".
  const cCase cases[] = {
      {"color=\"0.5 1 0 0\"",
       [](const cSceneFileNode& node) {
         // Colour numbers are read as alpha, then red, green and blue: "0.5 1 0 0" gives alpha 0.5
         // and red 1.
         EXPECT_EQ(node.Color().r, 1.0f);
         EXPECT_EQ(node.Color().g, 0.0f);
         EXPECT_EQ(node.Color().b, 0.0f);
         EXPECT_EQ(node.Color().a, 0.5f);
       }},
      {"color=\"0.25 0.5\"",
       [](const cSceneFileNode& node) {
         // Channels that are not given stay white: "0.25 0.5" sets alpha 0.25 and red 0.5, and
         // green and blue keep 1.
         EXPECT_EQ(node.Color().a, 0.25f);
         EXPECT_EQ(node.Color().r, 0.5f);
         EXPECT_EQ(node.Color().g, 1.0f);
         EXPECT_EQ(node.Color().b, 1.0f);
       }},
      {"local=\"1 2 3 4 5 6 7 8 9 10 11 12\"",
       [](const cSceneFileNode& node) {
         // The twelve numbers fill the first three columns row by row: 1 2 3 go to _11 _12 _13,
         // and 10 11 12 go to the translation _41 _42 _43. The fourth column stays 0 0 0 1.
         const D3DXMATRIX& m = node.Matrix();
         EXPECT_EQ(m._12, 2.0f);
         EXPECT_EQ(m._33, 9.0f);
         EXPECT_EQ(m._41, 10.0f);
         EXPECT_EQ(m._43, 12.0f);
         EXPECT_EQ(m._14 + m._24 + m._34, 0.0f);
         EXPECT_EQ(m._44, 1.0f);
       }},
      {"local=\"1 2 3\"",
       [](const cSceneFileNode& node) {
         // A short list starts from zeros, not from identity: after "1 2 3" the diagonal entries
         // _22 and _33 are 0, and only _44 keeps 1.
         const D3DXMATRIX& m = node.Matrix();
         EXPECT_EQ(m._13, 3.0f);
         EXPECT_EQ(m._22, 0.0f);
         EXPECT_EQ(m._33, 0.0f);
         EXPECT_EQ(m._41, 0.0f);
         EXPECT_EQ(m._44, 1.0f);
       }},
      {"motion=\"Menu.Slide_In\"", [](const cSceneFileNode& node) { EXPECT_EQ(node.Track(), "menu.slide_in"); }},
      {"model=\"menu.Play\" name=\"play\"",
       [](const cSceneFileNode& node) {
         // The model keeps its case, while the motion in the case above is stored lowercased.
         EXPECT_EQ(node.Model(), "menu.Play");
         EXPECT_EQ(node.Name(), "play");
       }},
      {"name=\"\"", [](const cSceneFileNode& node) { EXPECT_EQ(node.Record().name, kSceneNoString); }},
      {"shader_req=\"must_be\"", [](const cSceneFileNode& node) { EXPECT_EQ(node.Record().shaderRequirement, 1); }},
      {"shader_req=\"must_not_be\"", [](const cSceneFileNode& node) { EXPECT_EQ(node.Record().shaderRequirement, 2); }},
      {"shader_req=\"Must_Be\"", [](const cSceneFileNode& node) { EXPECT_EQ(node.Record().shaderRequirement, 0); }},
      {"visible=\"1\" enable=\"true\"",
       [](const cSceneFileNode& node) { EXPECT_TRUE(node.IsVisible() && node.IsEnabled()); }},
      {"visible=\"TRUE\" enable=\"yes\"",
       [](const cSceneFileNode& node) { EXPECT_FALSE(node.IsVisible() || node.IsEnabled()); }},
      {"visible=\"0\" enable=\"\"", [](const cSceneFileNode& node) { EXPECT_FALSE(node.IsVisible() || node.IsEnabled()); }},
      {"sort=\"3\" Visible=\"0\" font=\"\"",
       [](const cSceneFileNode& node) {
         // "Visible" with a capital letter is not the visible flag, so the node stays visible and
         // the attribute is kept as an ordinary pair.
         EXPECT_TRUE(node.IsVisible());
         // The three pairs are sort, Visible and font, in document order; font's empty value is
         // stored as kSceneNoString.
         ASSERT_EQ(node.AttributePairs().size(), 3u);
         const cSceneFileData& scene = node.Scene();
         EXPECT_EQ(scene.String(node.AttributePairs()[0].name), "sort");
         EXPECT_EQ(scene.String(node.AttributePairs()[0].value), "3");
         EXPECT_EQ(scene.String(node.AttributePairs()[1].name), "Visible");
         EXPECT_EQ(node.AttributePairs()[2].value, kSceneNoString);
       }},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.attributes);
    const auto resource = Import(Wrapped(std::string("<text ") + test.attributes + "/>"));
    test.expect(FirstObject(*resource));
  }
}

// Colours are the same when they pack to the same ARGB word; the later one takes the stored floats.
TEST(SceneFileImportTest, ColoursAreStoredOncePerPackedValue) {
  const auto resource = Import(Wrapped("<a color=\"0.5 1 1 1\"/><b color=\"0.501 1 1 1\"/><c color=\"0.502 1 1 1\"/>"
                                       "<d color=\"1 1 1 1.5\"/>"));
  const cSceneFileNode root = resource->GetRoot();
  EXPECT_EQ(root.Child(1).Record().color, root.Child(0).Record().color);
  EXPECT_EQ(root.Child(1).Color().a, 0.5f);
  EXPECT_NE(root.Child(2).Record().color, root.Child(0).Record().color);
  // Channels are held to 0..1 before packing, so 1.5 packs like white.
  EXPECT_EQ(root.Child(3).Record().color, 0);
  // Three colours: white for the root and for d, whose 1.5 is held to 1, one entry shared by a and
  // b, and one for c.
  EXPECT_EQ(resource->GetSceneData()->colors.size(), 3u);
}

TEST(SceneFileImportTest, MotionsAndSpeedsBelongToTheEnclosingObject) {
  // Animation and add_motion elements do not become nodes. Each one attaches to its enclosing
  // element, and top-level ones attach to the root, so the root ends up with the two children a
  // and c.
  const auto resource = Import(Wrapped(
      "<animation name=\"idle\"/><object name=\"a\"><add_motion name=\"in\" first=\"1\" last=\"0.5\" length=\"2\" "
      "loop=\"1\"/><b name=\"b\"/><animation name=\"run\" speed=\"0.5\"/><add_motion/></object>"
      "<add_motion name=\"root\" loop=\"True\"/><c name=\"c\"/>"));
  const cSceneFileNode root = resource->GetRoot();
  const cSceneFileData& scene = root.Scene();
  ASSERT_EQ(root.ChildCount(), 2);
  ASSERT_EQ(root.AnimationPairs().size(), 1u);
  // The idle animation has no speed and gets 1.
  EXPECT_EQ(root.AnimationPairs()[0].speed, 1.0f);
  ASSERT_EQ(root.Motions().size(), 1u);
  EXPECT_EQ(scene.String(root.Motions()[0].name), "root");
  // loop="True" reads 0, while loop="1" on "in" reads 1.
  EXPECT_EQ(root.Motions()[0].loop, 0);

  const cSceneFileNode a = root.Child(0);
  ASSERT_EQ(a.ChildCount(), 1);
  EXPECT_EQ(a.Child(0).Name(), "b");
  ASSERT_EQ(a.AnimationPairs().size(), 1u);
  EXPECT_EQ(scene.String(a.AnimationPairs()[0].name), "run");
  EXPECT_EQ(a.AnimationPairs()[0].speed, 0.5f);
  ASSERT_EQ(a.Motions().size(), 2u);
  const SceneFileMotion& in = a.Motions()[0];
  EXPECT_EQ(scene.String(in.name), "in");
  EXPECT_EQ(in.first, 1.0f);
  EXPECT_EQ(in.last, 0.5f);
  EXPECT_EQ(in.length, 2.0f);
  EXPECT_EQ(in.loop, 1);
  // A bare add_motion is still recorded, with no name and a length of 0.
  EXPECT_EQ(a.Motions()[1].name, kSceneNoString);
  EXPECT_EQ(a.Motions()[1].length, 0.0f);
}

// All children of a node are laid out before any grandchild.
TEST(SceneFileImportTest, ChildrenAreConsecutiveBeforeGrandchildren) {
  // Each node's children form one consecutive block, and each child's subtree is laid out before
  // the next sibling's children. That gives scene, a b, a1 a2, a11, then b1.
  const auto resource = Import(Wrapped("<a name=\"a\"><a1 name=\"a1\"><a11 name=\"a11\"/></a1><a2 name=\"a2\"/></a>"
                                       "<b name=\"b\"><b1 name=\"b1\"/></b>"));
  std::string order;
  for (const SceneFileNode& node : resource->GetSceneData()->nodes) {
    order += std::string(resource->GetSceneData()->String(node.name)) + " ";
  }
  EXPECT_EQ(order, "scene a b a1 a2 a11 b1 ");
  // b1 is reached through b's stored child range.
  const cSceneFileNode b = resource->GetRoot().Child(1);
  EXPECT_EQ(b.Child(0).Name(), "b1");
}

TEST(SceneFileImportTest, NestingPastTheLimitIsLeftOut) {
  std::string xml;
  // kSceneMaxDepth + 1 nested elements under the root.
  for (int i = 0; i <= kSceneMaxDepth; ++i) xml += "<o>";
  for (int i = 0; i <= kSceneMaxDepth; ++i) xml += "</o>";
  cDebugCapture capture;
  const auto resource = Import(Wrapped(xml));
  // With the root counted, only kSceneMaxDepth of the nested objects are kept, so the innermost
  // element is dropped and logged.
  EXPECT_EQ(resource->GetSceneData()->nodes.size(), static_cast<size_t>(kSceneMaxDepth) + 1);
  EXPECT_NE(capture.Text().find("Error: Scene objects nested deeper than 256 levels are left out"), std::string::npos);
}

TEST(SceneFileBinaryTest, WrittenSceneReadsBackAsTheSameArrays) {
  const auto resource = Import(SampleSceneXml());
  const std::string file = WriteSceneFile(SampleSceneXml(), "scene");
  cMemoryStream stream = MemoryStreamOf("prefix" + file);
  // The stream is moved past the six characters of "prefix", so this checks that reading starts at
  // the stream's current position.
  stream.Seek(6, cStream::kBegin);
  std::string failure;
  const std::unique_ptr<cSceneFileData> read = ReadSceneData(stream, true, failure);
  ASSERT_NE(read, nullptr) << failure;
  EXPECT_EQ(ArraysOf(*read), ArraysOf(*resource->GetSceneData()));
  // Arrays follow the header without gaps, the characters first.
  EXPECT_EQ(ReadLittleEndian(file, 0), 0u);
  // Each array has an 8-byte header entry, its offset and then its count, with offsets counted
  // from the end of the 64-byte header. Array 0 starts at 0, and array 1 starts at the character
  // count.
  EXPECT_EQ(ReadLittleEndian(file, 8), read->characters.size());
  // Element sizes: 1 byte per character, 4 per string offset, 72 per node record, 64 per matrix,
  // 16 per colour, 8 per animation or attribute pair, and 32 per motion.
  EXPECT_EQ(file.size(), 64 + read->characters.size() + 4 * read->stringOffsets.size() + 72 * read->nodes.size() +
                             64 * read->matrices.size() + 16 * read->colors.size() +
                             8 * (read->animationPairs.size() + read->attributePairs.size()) +
                             32 * read->motions.size());
}

// Packing for a big-endian target swaps the string offsets and nothing else; the import still
// keeps its data, so WriteData gives the binary scene rather than the XML.
TEST(SceneFileBinaryTest, ImportWhileSwappingStoresOnlyTheOffsetsSwapped) {
  const std::string plain = WriteSceneFile(SampleSceneXml(), "sample");
  std::string swapped;
  {
    // Swapping is on only inside this block; the plain file above is written without it.
    cByteSwapScope swap;
    swapped = WriteSceneFile(SampleSceneXml(), "sample");
  }
  ASSERT_EQ(swapped.size(), plain.size());
  // The absolute file position of the first string offset.
  const uint32_t first = SceneFilePosition(plain, kSceneStringOffsets, 0);
  const uint32_t count = ReadLittleEndian(plain, kSceneStringOffsets * 8 + 4);
  // More than two offsets, so the loop checks several words.
  ASSERT_GT(count, 2u);
  for (uint32_t i = 0; i < count; ++i) {
    EXPECT_EQ(ReadLittleEndian(swapped, first + 4 * i), SwapBytes(ReadLittleEndian(plain, first + 4 * i)));
  }
  // Outside the string offsets the two files match byte for byte.
  EXPECT_EQ(swapped.substr(0, first), plain.substr(0, first));
  EXPECT_EQ(swapped.substr(first + 4 * count), plain.substr(first + 4 * count));
}

TEST(SceneFileBinaryTest, LoadReadsTheStoredSceneAndUnloadDropsItOnlyWhenItCanReload) {
  cSceneResource stored("sample", cResourceDescriptor());
  // The descriptor's stream is the source Load reads from.
  stored.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(WriteSceneFile(SampleSceneXml(), "sample"))));
  EXPECT_TRUE(stored.Load());
  ASSERT_NE(stored.GetSceneData(), nullptr);
  EXPECT_EQ(stored.GetRoot().Child(0).Name(), "play");
  // A stream-backed resource can read its scene again, so Unload drops the data.
  EXPECT_TRUE(stored.Unload());
  EXPECT_EQ(stored.GetSceneData(), nullptr);

  const auto imported = Import(SampleSceneXml());
  // An XML import has no stored file to reload from, so Unload still returns true but keeps its
  // data.
  EXPECT_TRUE(imported->Unload());
  EXPECT_NE(imported->GetSceneData(), nullptr);
}

TEST(SceneFileBinaryTest, UnreadableBytesLoadNoSceneWithALogLine) {
  cSceneResource resource("lost", cResourceDescriptor("/nowhere/lost.scene"));
  cDebugCapture capture;
  // Load returns true even though nothing was read; the failure shows only as missing data and the
  // log line.
  EXPECT_TRUE(resource.Load());
  EXPECT_EQ(resource.GetSceneData(), nullptr);
  EXPECT_NE(capture.Text().find("source\\impl\\cSceneResource(0): Error: Cannot read scene lost"), std::string::npos)
      << capture.Text();
  // With no data, the root node converts to false.
  EXPECT_FALSE(resource.GetRoot());
}

// Every damaged field is refused on load with a level-2 line, whatever index it holds.
TEST(SceneFileDamageTest, DamagedScenesLoadNothing) {
  const std::string sample = WriteSceneFile(SampleSceneXml(), "sample");
  // The header's second word is the character count.
  const uint32_t characters = ReadLittleEndian(sample, 4);
  const uint32_t nodes = ReadLittleEndian(sample, kSceneNodes * 8 + 4);
  // Record numbers in the cases below follow this order.
  ASSERT_EQ(nodes, 5u);  // root, play, group, glow, caption
  struct cCase {
    const char* name;
    SceneFileArray array;
    uint32_t element;
    uint32_t field;
    uint32_t value;
    const char* failure;
  };
  // Using the array count as the array value targets the header itself. The element is then the
  // array's index, field 0 patches its offset and field 4 patches its count.
  constexpr SceneFileArray kHeader = kSceneArrayCount;
  // Node fields are patched at byte offsets inside a 72-byte record. For example, field 8 set to 5
  // moves record 0's first child past the five nodes, and field 8 set to 0 on record 4 points it
  // at an ancestor.
  const cCase cases[] = {
      {"node count past the data", kHeader, kSceneNodes, 4, 1000, "array 2 outside the data"},
      {"motion count past the data", kHeader, kSceneMotions, 4, 3, "array 7 outside the data"},
      {"negative offset", kHeader, kSceneColors, 0, 0xFFFFFFF0u, "array 4 outside the data"},
      {"huge count", kHeader, kSceneCharacters, 4, 0x7FFFFFFFu, "array 0 outside the data"},
      {"string offset past the characters", kSceneStringOffsets, 1, 0, characters, "string offset outside"},
      {"characters without a terminator", kSceneCharacters, characters - 4, 0, 0x41414141u, "characters not terminated"},
      {"children past the nodes", kSceneNodes, 0, 12, nodes + 1, "children outside the nodes (record 0)"},
      {"first child after the end", kSceneNodes, 0, 8, 5, "children outside the nodes (record 0)"},
      {"negative first child", kSceneNodes, 2, 8, 0xFFFFFFFFu, "children outside the nodes (record 2)"},
      {"child range on its own node", kSceneNodes, 2, 8, 2, "children before their parent (record 2)"},
      {"child range on an ancestor", kSceneNodes, 4, 8, 0, "children before their parent (record 4)"},
      {"node with two parents", kSceneNodes, 1, 8, 3, "node with two parents"},
      {"animation pairs past the array", kSceneNodes, 2, 20, 2, "animation pairs outside (record 2)"},
      {"attribute pairs past the array", kSceneNodes, 1, 28, 50, "attribute pairs outside (record 1)"},
      {"attribute range reversed", kSceneNodes, 1, 24, 2, "attribute pairs outside (record 1)"},
      {"motions past the array", kSceneNodes, 1, 36, 3, "motions outside (record 1)"},
      {"matrix past the array", kSceneNodes, 3, 56, 2, "matrix outside (record 3)"},
      {"negative matrix", kSceneNodes, 3, 56, 0xFFFFFFFFu, "matrix outside (record 3)"},
      {"colour past the array", kSceneNodes, 2, 60, 2, "colour outside (record 2)"},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::string file = sample;
    // Overwrites one little-endian word at the given array, element and field.
    PatchSceneFile(file, test.array, test.element, test.field, test.value);
    cSceneResource resource("sample", cResourceDescriptor());
    resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(file)));
    cDebugCapture capture;
    // As with an unreadable file, Load reports true; the checks fall on the missing data and the
    // log.
    EXPECT_TRUE(resource.Load());
    EXPECT_EQ(resource.GetSceneData(), nullptr);
    EXPECT_NE(capture.Text().find("source\\impl\\cSceneResource(0): Error: Damaged scene sample: "), std::string::npos)
        << capture.Text();
    EXPECT_NE(capture.Text().find(test.failure), std::string::npos) << capture.Text();
  }
}

// Only the string table is left unchecked for its indices: names outside it read as empty.
TEST(SceneFileDamageTest, StringIndicesOutsideTheTableReadEmpty) {
  std::string file = WriteSceneFile(SampleSceneXml(), "sample");
  // Record 1, the root's first child, gets name and kind indices far outside the string table.
  PatchSceneFile(file, kSceneNodes, 1, 40, 999);
  PatchSceneFile(file, kSceneNodes, 1, 44, 0x80000000u);
  cMemoryStream stream = MemoryStreamOf(file);
  // Reading starts at the current position, so it is set to the start.
  stream.Seek(0, cStream::kBegin);
  std::string failure;
  const std::unique_ptr<cSceneFileData> scene = ReadSceneData(stream, true, failure);
  ASSERT_NE(scene, nullptr) << failure;
  // The out-of-range indices read as empty, and the next sibling is unaffected.
  EXPECT_EQ(scene->Root().Child(0).Name(), "");
  EXPECT_EQ(scene->Root().Child(0).Kind(), "");
  EXPECT_EQ(scene->Root().Child(1).Name(), "group");
}

TEST(SceneFileDamageTest, CutHeaderAndEmptySceneAreHandled) {
  std::string failure;
  // One byte short of the 64-byte header.
  cMemoryStream cut = MemoryStreamOf(std::string(63, '\0'));
  cut.Seek(0, cStream::kBegin);
  EXPECT_EQ(ReadSceneData(cut, true, failure), nullptr);
  EXPECT_EQ(failure, "header cut short");
  // A full header of zeros describes only empty arrays, so a scene is made, but it has no root.
  cMemoryStream empty = MemoryStreamOf(std::string(64, '\0'));
  empty.Seek(0, cStream::kBegin);
  const std::unique_ptr<cSceneFileData> scene = ReadSceneData(empty, true, failure);
  ASSERT_NE(scene, nullptr);
  EXPECT_FALSE(scene->Root());
}

// A scene defined in a resource list loads on its first reference, is dropped at its last (it can
// load again from the list), and packs in the binary form.
TEST(SceneResourceListTest, ListDefinedSceneLoadsOnFirstReferenceAndPacksBinary) {
  // Registers the scene kind so the list can make scene_resource entries.
  cSceneResource::RegisterKind();
  cTempFolder folder;
  WriteTree({{"scenes.resource", std::string("<list>") + SampleSceneXml() + "</list>"}});
  std::vector<std::unique_ptr<cResource>> made;
  GetResourceManager()->LoadList("scenes.resource", made);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(KindAndName(*made[0]), "scene_resource:sample");
  made[0]->Register();

  cSceneResourceRef scene;
  // The first reference by name loads the scene from the list entry.
  AssignSceneByName("sample", scene);
  ASSERT_TRUE(scene);
  ASSERT_NE(scene->GetSceneData(), nullptr);
  EXPECT_EQ(scene->GetRoot().Name(), "sample");
  EXPECT_EQ(scene->GetRoot().Child(1).Name(), "group");
  cMemoryStream packed;
  // Written in the binary form, the same bytes WriteSceneFile gives for this XML.
  scene->WriteData(packed);
  EXPECT_EQ(BytesOf(packed), WriteSceneFile(SampleSceneXml(), "sample"));

  // A raw pointer is kept to watch the data after the reference lets go.
  cSceneResource* resource = scene.Get();
  // Assigning a missing name empties the reference; that drops the last one, so the scene's data
  // is unloaded.
  AssignSceneByCString("missing", scene);
  EXPECT_FALSE(scene);
  EXPECT_EQ(resource->GetSceneData(), nullptr);
  made[0]->Unregister();
}
