/*
 * Checks the scene reader against files built by the writer fixture. An all-zero header reads as
 * an empty scene, and a written sample reads back into content that rewrites to the same bytes.
 * Vertex strides come from both format codes and declarations, and block 2's base follows the end
 * of the last non-empty block 1 array. The damaged-file table takes a fresh copy of the sample for
 * each case and changes a few bytes at positions found through the writer's layout. It then
 * expects the read to fail with a message containing the case's text.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <string>

#include "fixtures/GSceneWriter.h"
#include "source/directx/cGSceneReader.h"
#include "support/ByteFixtures.h"

namespace {

// Reads through an in-memory stream. The failure text is copied out even when the read succeeds,
// so a caller passing a string can print it beside a failed assertion.
bool ReadBytes(const std::string& bytes, cGSceneContent& content, std::string* failure = nullptr) {
  cMemoryStream stream = MemoryStreamOf(bytes);
  cGSceneReader reader;
  const bool read = reader.Read(stream, content);
  if (failure != nullptr) *failure = reader.Failure();
  return read;
}

// Both pokes copy the value's bytes over what stood at the position, so the position must leave
// room for 4 or 2 bytes inside the string.
void Poke32(std::string& bytes, size_t at, uint32_t value) { std::memcpy(bytes.data() + at, &value, 4); }
void Poke16(std::string& bytes, size_t at, uint16_t value) { std::memcpy(bytes.data() + at, &value, 2); }

// File positions of record fields and header descriptors.
size_t Field(const cGSceneLayout& layout, GSceneArray array, size_t record, size_t offset) {
  // A record's field lies at its array's position from the layout, plus the record index times the
  // array's element size, plus the field offset. For example, record 3 of an array of 16-byte
  // records, field offset 4, lies 3 * 16 + 4 = 52 bytes past the array's start.
  return layout.arrays[array] + record * kGSceneArrayElementSize[array] + offset;
}
// Each header descriptor takes 8 bytes, and the +4 picks its second word, the count. The damaged
// cases reach a descriptor's first word by writing at arrays + index * 8 with no +4.
size_t CountField(GSceneArray array) { return offsetof(GSceneHeader, arrays) + array * 8 + 4; }
size_t Block2CountField(GSceneBlock2Array array) { return offsetof(GSceneHeader, block2) + array * 8 + 4; }

}  // namespace

// A header of nothing but zero bytes is accepted, with every count zero and block 2 beginning
// right after the header.
TEST(GSceneReaderTest, HeaderWithZeroCountsIsAnEmptyScene) {
  cGSceneContent content;
  ASSERT_TRUE(ReadBytes(std::string(sizeof(GSceneHeader), '\0'), content));
  EXPECT_TRUE(content.meshes.empty() && content.tracks.empty() && content.nodes.empty());
  EXPECT_TRUE(content.vertexStreams.empty() && content.indices.empty());
  EXPECT_EQ(content.block2Base, sizeof(GSceneHeader));
}

// The rewrite goes through the read content alone, so equal bytes show the reader keeps every
// field it reads, reserved words included. The spot checks then look at a named mesh, a node's
// shape, and the first track's key counts.
TEST(GSceneReaderTest, WrittenSceneReadsBackToTheSameFile) {
  const cGSceneWriter sample = SampleGScene();
  const std::string file = sample.Write();
  cGSceneContent content;
  std::string failure;
  ASSERT_TRUE(ReadBytes(file, content, &failure)) << failure;

  cGSceneWriter rewritten;
  rewritten.content = content;
  EXPECT_EQ(rewritten.Write(), file);
  EXPECT_EQ(content.Name(content.meshes[5].name), "skinned");
  EXPECT_EQ(content.nodes[1].shapeType, kGScenePolygon);
  EXPECT_EQ(content.nodes[0].reserved, cGSceneWriter::kReservedWord);
  const GSceneTrack& track = content.tracks[0];
  EXPECT_EQ(track.keyTimes.Count(), 3u);
  EXPECT_EQ(track.translations.Count() + track.rotations.Count() + track.scales.Count() + track.colours.Count(), 9u);
}

// Sample meshes 0 and 1 describe their vertices one by a format code and one by a declaration, and
// both must give a 32-byte stride. Mesh 2's stream gives 24, and mesh 1's stream holds four
// 32-byte vertices.
TEST(GSceneReaderTest, CodeAndDeclarationOfTheSameVertexGiveThe32ByteSize) {
  const cGSceneWriter sample = SampleGScene();
  cGSceneContent content;
  ASSERT_TRUE(ReadBytes(sample.Write(), content));
  const auto stride = [&](uint32_t mesh) { return content.strides[content.meshes[mesh].vertexStream]; };
  EXPECT_EQ(content.vertexStreams[content.meshes[0].vertexStream].format, kGSceneQuadFvf);
  EXPECT_EQ(content.vertexStreams[content.meshes[1].vertexStream].format, kGSceneDeclarationFormat);
  EXPECT_EQ(stride(0), 32u);
  EXPECT_EQ(stride(1), 32u);
  EXPECT_EQ(stride(2), 24u);
  EXPECT_EQ(content.vertices[content.meshes[1].vertexStream].size(), 4 * 32u);
}

// With block 1 empty, block 2 counts from the end of the header.
TEST(GSceneReaderTest, Block2CountsFromTheHeaderWhenBlock1IsEmpty) {
  // Only block 2 data is added, a declaration stream of one 32-byte vertex and a three-index list.
  // With nothing in block 1, the base must equal the header size.
  cGSceneWriter writer;
  writer.AddDeclarationStream(GSceneQuadElements(), 1, std::vector<uint8_t>(32, 0));
  writer.AddIndexList({0, 0, 0});
  cGSceneContent content;
  ASSERT_TRUE(ReadBytes(writer.Write(), content));
  EXPECT_EQ(content.block2Base, sizeof(GSceneHeader));
  EXPECT_EQ(content.elements.size(), 4u);
  EXPECT_EQ(content.indices[0].size(), 3u);
}

// Block 2 starts where the reader stands after the last non-empty array of the table, even when
// an earlier array lies further on in the file.
TEST(GSceneReaderTest, Block2CountsFromTheEndOfTheLastArrayInTableOrder) {
  // The file's block 1 holds only the name's pool and its one string offset, followed by the index
  // list in block 2.
  cGSceneWriter writer;
  writer.Name("first");
  writer.AddIndexList({7, 8});
  std::string file = writer.Write();
  const cGSceneLayout layout = writer.Layout();
  // Swap the places of the pool ("first" and its zero byte) and the string offsets.
  const std::string pool = file.substr(layout.arrays[kGScenePool], 6);
  const std::string offsets = file.substr(layout.arrays[kGSceneStringOffsets], 4);
  // The rebuilt block 1 puts the 4-byte offsets first and the 6-byte pool after them. The two
  // descriptor words poked below move each array to its new place.
  std::string block1 = offsets + pool;
  // The original block 1 ended right after the offsets. Both layouts total 10 bytes, so everything
  // from here on keeps its place in the file.
  const size_t block2 = layout.arrays[kGSceneStringOffsets] + 4;
  file = file.substr(0, sizeof(GSceneHeader)) + block1 + file.substr(block2);
  Poke32(file, offsetof(GSceneHeader, arrays) + kGScenePool * 8, 4);
  Poke32(file, offsetof(GSceneHeader, arrays) + kGSceneStringOffsets * 8, 0);
  // Block 2 now counts from the end of the offsets (224), so its arrays lie 6 bytes further.
  Poke32(file, offsetof(GSceneHeader, block2) + kGSceneIndexLists * 8, 6);
  cGSceneContent content;
  std::string failure;
  ASSERT_TRUE(ReadBytes(file, content, &failure)) << failure;
  // The base is the header plus 4, the end of the string offsets, although the pool now ends 10
  // bytes past the header. The offsets come later in table order, so they decide the base.
  EXPECT_EQ(content.block2Base, sizeof(GSceneHeader) + 4);
  EXPECT_EQ(content.Name(0), "first");
  EXPECT_EQ(content.indices[0], (std::vector<uint16_t>{7, 8}));
}

// Every case breaks one value of the sample and names a fragment of the reader's message. A case
// passes only if the read fails at the check it aims at, not at some earlier one.
TEST(GSceneReaderTest, DamagedFilesAreRefusedAtTheFirstFailedCheck) {
  const cGSceneWriter sample = SampleGScene();
  const cGSceneLayout layout = sample.Layout();
  const cGSceneContent& c = sample.content;
  const GSceneMesh& morph = c.meshes[3];
  const GSceneSkeleton& skeleton = c.skeletons[0];
  const uint32_t declStream = c.meshes[1].vertexStream;
  // Declaration elements take 8 bytes each and vertex-stream records 16. Within a stream record,
  // the words at +4 and +8 hold its element range and +12 its vertex count, as the cases below use
  // them.
  const size_t declElements = layout.block2[kGSceneElements] + c.vertexStreams[declStream].elements.first * 8;
  const size_t declRecord = layout.block2[kGSceneVertexStreams] + declStream * 16;
  const size_t morphChannel = c.morphSets[morph.animationIndex].channels.first;
  const size_t firstSpan = c.morphChannels[morphChannel].keySpans.first;
  using cMutation = std::function<void(std::string&)>;
  struct cCase {
    const char* name;
    cMutation mutate;
    const char* failure;
  };
  // The file position of a field in mesh record number record.
  const auto mesh = [&](size_t record, size_t offset) { return Field(layout, kGSceneMeshes, record, offset); };
  // Ranges are first/end word pairs. A case writing at a range's offset + 4 moves its end, usually
  // to 999, past the array it indexes. "range ending before it starts" instead sets motions' first
  // to 1 while its end stays 0.
  const cCase cases[] = {
      {"short header", [](std::string& f) { f.resize(100); }, "the header"},
      {"huge pool", [](std::string& f) { Poke32(f, CountField(kGScenePool), 0xFFFFFFFFu); }, "character pool"},
      {"huge mesh count", [](std::string& f) { Poke32(f, CountField(kGSceneMeshes), 0x7FFFFFFFu); }, "the meshes"},
      {"huge influence count", [](std::string& f) { Poke32(f, CountField(kGSceneInfluences), 0xFFFFFFFFu); },
       "influences"},
      {"bones past the end", [](std::string& f) { Poke32(f, CountField(kGSceneBones) - 4, 0xFFFFFF00u); }, "the bones"},
      {"huge vertex-stream count",
       [](std::string& f) { Poke32(f, Block2CountField(kGSceneVertexStreams), 0xFFFFFFFFu); }, "vertex streams"},
      {"huge element count", [](std::string& f) { Poke32(f, Block2CountField(kGSceneElements), 0x20000000u); },
       "declaration elements"},
      {"huge vertex count", [&](std::string& f) { Poke32(f, declRecord + 12, 0xFFFFFFFFu); }, "vertex data"},
      {"huge index-list length",
       [&](std::string& f) { Poke32(f, layout.block2[kGSceneIndexLists], 0x7FFFFFFFu); }, "index data"},
      {"file cut short", [](std::string& f) { f.pop_back(); }, "index data"},
      {"mesh name beyond the names", [&](std::string& f) { Poke32(f, mesh(0, 4), 999); }, "mesh 0: name 999"},
      {"texture name beyond the names",
       [&](std::string& f) { Poke32(f, layout.arrays[kGSceneTextureNames], 999); }, "texture name 0"},
      {"string offset past the pool",
       [&](std::string& f) { Poke32(f, layout.arrays[kGSceneStringOffsets], uint32_t(c.pool.size())); }, "name 0"},
      {"last name without its zero byte",
       [&](std::string& f) { f[layout.arrays[kGScenePool] + c.pool.size() - 1] = 'x'; }, "no zero byte"},
      {"materials past their array",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, materials) + 4), 999); }, "mesh 0: materials"},
      {"range ending before it starts",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, motions)), 1); }, "mesh 0: motions 1..0"},
      {"key times past their array",
       [&](std::string& f) { Poke32(f, mesh(3, offsetof(GSceneMesh, keyTimes) + 4), 999); }, "mesh 3: key times"},
      {"track rotations past their array",
       [&](std::string& f) {
         // The same end-of-range poke is applied to one record of each array kind, tracks here and
         // then materials, bones, bone tracks, bindings and skeletons.
         Poke32(f, Field(layout, kGSceneTracks, 0, offsetof(GSceneTrack, rotations) + 4), 999);
       },
       "track 0: rotations"},
      {"node points past their array",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneNodes, 1, offsetof(GSceneNode, points) + 4), 999); },
       "node 1: points"},
      {"material address modes past their array",
       [&](std::string& f) {
         Poke32(f, Field(layout, kGSceneMaterials, 0, offsetof(GSceneMaterial, addressModes) + 4), 999);
       },
       "material 0: address modes"},
      {"bone children past their array",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneBones, 0, offsetof(GSceneBone, children) + 4), 999); },
       "bone 0: children"},
      {"bone track scales past their array",
       [&](std::string& f) {
         Poke32(f, Field(layout, kGSceneBoneTracks, 1, offsetof(GSceneBoneTrack, scales) + 4), 999);
       },
       "bone track 1: scales"},
      {"binding influences past their array",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneBinds, 1, offsetof(GSceneBind, influences) + 4), 999); },
       "binding 1: influences"},
      {"skeleton bones past their array",
       [&](std::string& f) {
         Poke32(f, Field(layout, kGSceneSkeletons, 0, offsetof(GSceneSkeleton, bones) + 4), 999);
       },
       "skeleton 0: bones"},
      {"vertex stream beyond the table",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, vertexStream)), 99); }, "vertex stream 99"},
      {"index list beyond the table",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, indexList)), 99); }, "index list 99"},
      {"vertices past their stream",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, vertices) + 4), 5); }, "mesh 0: vertices"},
      {"indices past their list",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, indices) + 4), 7); }, "mesh 0: indices"},
      {"index value beyond the mesh's vertices", [&](std::string& f) { Poke16(f, layout.indices[0] + 4, 4); },
       "mesh 0: index 2 is 4 of 4"},
      {"index value beyond a vertex range that does not start at 0",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, vertices)), 1); }, "mesh 0: index 5 is 3 of 3"},
      {"material past the mesh's indices",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneMaterials, 0, 0), 1); }, "material 0 covers"},
      {"material count that wraps in 32 bits",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneMaterials, 0, 4), 0x55555556u); }, "material 0 covers"},
      {"material before the mesh's indices",
       [&](std::string& f) { Poke32(f, mesh(0, offsetof(GSceneMesh, indices)), 3); }, "material 0 covers"},
      {"morph set beyond its array",
       [&](std::string& f) {
         // Turning mesh 0 into a morph mesh makes its animation index refer to the morph sets, and
         // the message shows the sample holds only one.
         Poke32(f, mesh(0, offsetof(GSceneMesh, animationType)), kGSceneMorph);
         Poke32(f, mesh(0, offsetof(GSceneMesh, animationIndex)), 5);
       },
       "mesh 0: morph set 5 of 1"},
      {"frame grid beyond its array",
       [&](std::string& f) { Poke32(f, mesh(4, offsetof(GSceneMesh, animationIndex)), 1); }, "frame grid 1 of 1"},
      {"skeleton beyond its array",
       [&](std::string& f) { Poke32(f, mesh(5, offsetof(GSceneMesh, animationIndex)), 7); }, "skeleton 7 of 1"},
      {"unknown animation type is no animation",
       [&](std::string& f) {
         // Type 9 matches no animation kind, so mesh 5's index 7 is not reported. The expected
         // failure is mesh 0's vertex stream 99 instead.
         Poke32(f, mesh(5, offsetof(GSceneMesh, animationType)), 9);
         Poke32(f, mesh(5, offsetof(GSceneMesh, animationIndex)), 7);
         Poke32(f, mesh(0, offsetof(GSceneMesh, vertexStream)), 99);
       },
       "mesh 0: vertex stream 99"},
      {"morph span of the wrong size",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneKeySpans, firstSpan, 4), c.keySpans[firstSpan].values.end - 1); },
       "holds 3 values for 4 vertices"},
      {"morph span past its values",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneKeySpans, firstSpan + 1, 4), 999); }, "key span"},
      {"fewer morph spans than key times",
       [&](std::string& f) {
         // Ending the channel's span range one after its first leaves a single span for the
         // channel's two key times.
         Poke32(f, Field(layout, kGSceneMorphChannels, morphChannel, 8), c.morphChannels[morphChannel].keySpans.first + 1);
       },
       "1 key spans for 2 key times"},
      {"frame grid without columns", [&](std::string& f) { Poke32(f, Field(layout, kGSceneFrameGrids, 0, 12), 0); },
       "frame grid 0: no columns"},
      {"bone that is its own descendant",
       [&](std::string& f) {
         // Pointing the second bone's child range at the skeleton's first bone puts a loop in the
         // hierarchy, so the walk meets a bone a second time.
         Poke32(f, Field(layout, kGSceneBones, skeleton.bones.first + 1, offsetof(GSceneBone, children)),
                skeleton.bones.first);
       },
       "reached twice"},
      {"bone shared by two parents",
       [&](std::string& f) {
         // Ending the skeleton's bone range two bones after its start lets a bone be reached both
         // from that range and as another bone's child.
         Poke32(f, Field(layout, kGSceneSkeletons, 0, offsetof(GSceneSkeleton, bones) + 4), skeleton.bones.first + 2);
       },
       "reached twice"},
      {"influence beyond the mesh's vertices",
       [&](std::string& f) { Poke32(f, Field(layout, kGSceneInfluences, 3, 0), 4); }, "influence 3 on vertex 4"},
      {"declaration without elements",
       [&](std::string& f) { Poke32(f, declRecord + 4, c.vertexStreams[declStream].elements.end); },
       "declaration without elements"},
      {"declaration without its end element",
       [&](std::string& f) { Poke32(f, declRecord + 8, c.vertexStreams[declStream].elements.end - 1); },
       "does not end in the end element"},
      {"declaration element of type FLOAT4",
       [&](std::string& f) { f[declElements + 8 + 4] = char(D3DDECLTYPE_FLOAT4); }, "element 1 of type 3"},
      {"declaration element of type UBYTE4",
       [&](std::string& f) { f[declElements + 8 + 4] = char(D3DDECLTYPE_UBYTE4); }, "element 1 of type 5"},
      {"declaration on a second stream", [&](std::string& f) { Poke16(f, declElements + 8, 1); }, "cannot draw"},
      {"declaration element past the vertex", [&](std::string& f) { Poke16(f, declElements + 16 + 2, 28); },
       "reach byte 36 of a 32-byte vertex"},
      {"elements past the element table", [&](std::string& f) { Poke32(f, declRecord + 8, 999); },
       "vertex stream 1: elements"},
      {"pre-transformed vertex format", [&](std::string& f) { Poke32(f, layout.block2[kGSceneVertexStreams], 0x104); },
       "format 0x104"},
  };
  // Each case mutates a fresh write of the sample, so no damage carries over into the next case.
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    std::string file = sample.Write();
    test.mutate(file);
    cGSceneContent content;
    std::string failure;
    EXPECT_FALSE(ReadBytes(file, content, &failure));
    EXPECT_NE(failure.find(test.failure), std::string::npos) << failure;
  }
}
