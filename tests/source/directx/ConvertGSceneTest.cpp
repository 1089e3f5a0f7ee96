/*
 * Tests ConvertGScene, which rewrites a gscene file in memory with its numeric fields byte-swapped
 * for a big-endian target. Reswap undoes the expected swap field by field from the writer's
 * layout, so a correct conversion swapped back equals the original byte for byte. Files the
 * conversion can't follow produce no output and log an error naming the scene.
 * cResourceScene::WriteData copies the file unchanged, or writes the converted copy while a
 * cByteSwapScope is alive.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "fixtures/GSceneWriter.h"
#include "source/directx/ConvertGScene.h"
#include "source/directx/cResourceScene.h"
#include "support/ByteFixtures.h"
#include "support/ByteSwapScope.h"
#include "support/DebugCapture.h"

namespace {

// The name "sample" passed here is the one that appears in the logged error text.
std::string Convert(const std::string& bytes) {
  cMemoryStream input = MemoryStreamOf(bytes);
  cMemoryStream output;
  ConvertGScene(input, output, "sample");
  return BytesOf(output);
}

void Swap16(std::string& bytes, size_t at) { std::swap(bytes[at], bytes[at + 1]); }
void Swap32(std::string& bytes, size_t at) {
  std::swap(bytes[at], bytes[at + 3]);
  std::swap(bytes[at + 1], bytes[at + 2]);
}

// Swaps the words of records back, leaving the words the keep mask names (bit i: word i).
void SwapRecords(std::string& bytes, size_t at, size_t byteCount, size_t recordBytes, uint32_t keep = 0) {
  for (size_t word = 0; word * 4 < byteCount; ++word) {
    if ((keep >> (word % (recordBytes / 4)) & 1) == 0) Swap32(bytes, at + word * 4);
  }
}

// Undoes the swap that packing for a big-endian target makes, field by field as the format
// defines it, knowing what the sample holds.
std::string Reswap(std::string bytes, const cGSceneWriter& writer) {
  const cGSceneLayout layout = writer.Layout();
  const cGSceneContent& c = writer.content;
  // The header is treated as 4-byte words, all of them swapped.
  SwapRecords(bytes, 0, sizeof(GSceneHeader), 4);
  for (uint32_t array = 0; array < kGSceneArrayCount; ++array) {
    // Each array runs up to the start of the next one, and the last array ends where block2
    // begins.
    const size_t end = array + 1 < kGSceneArrayCount ? layout.arrays[array + 1] : layout.block2[0];
    const size_t at = layout.arrays[array], byteCount = end - at, size = kGSceneArrayElementSize[array];
    // The pool bytes are copied without any swap.
    if (array == kGScenePool) continue;
    if (array == kGSceneShorts) {
      for (size_t i = 0; i < byteCount; i += 2) Swap16(bytes, at + i);
    } else {
      // Mesh and track records keep their word 0, and node records keep words 0 and 1 (mask 3).
      // The spot checks on kOwnerWord and kReservedWord depend on this.
      const uint32_t keep = array == kGSceneMeshes || array == kGSceneTracks ? 1u : array == kGSceneNodes ? 3u : 0u;
      SwapRecords(bytes, at, byteCount, size, keep);
    }
  }
  // Vertex stream records are 16 bytes, and all four words are swapped.
  SwapRecords(bytes, layout.block2[kGSceneVertexStreams], c.vertexStreams.size() * 16, 4);
  SwapRecords(bytes, layout.block2[kGSceneIndexLists], c.indexListLengths.size() * 4, 4);
  for (size_t i = 0; i < c.elements.size(); ++i) {
    // Element records are 8 bytes. Only the two leading 16-bit fields are swapped, and the last 4
    // bytes are left unchanged.
    Swap16(bytes, layout.block2[kGSceneElements] + i * 8);
    Swap16(bytes, layout.block2[kGSceneElements] + i * 8 + 2);
  }
  for (size_t s = 0; s < c.vertexStreams.size(); ++s) {
    // Coloured vertices: position, colour bytes, texture coordinates.
    const bool coloured = c.vertexStreams[s].format == kGSceneColouredFvf;
    // Coloured vertices are 24 bytes with the colour bytes in word 3, offset 12, which stays
    // unswapped. All other formats are swapped as plain 4-byte words.
    SwapRecords(bytes, layout.vertices[s], c.vertices[s].size(), coloured ? 24 : 4, coloured ? 1u << 3 : 0u);
  }
  for (size_t l = 0; l < c.indices.size(); ++l) {
    for (size_t i = 0; i < c.indices[l].size(); ++i) Swap16(bytes, layout.indices[l] + i * 2);
  }
  return bytes;
}

uint32_t Word(const std::string& bytes, size_t at) { return ReadLittleEndian(bytes, at); }

}  // namespace

TEST(ConvertGSceneTest, EveryCountOffsetIndexAndFloatIsSwappedAndTheRestKept) {
  const cGSceneWriter sample = SampleGScene();
  const cGSceneLayout layout = sample.Layout();
  const std::string file = sample.Write();
  const std::string converted = Convert(file);
  ASSERT_EQ(converted.size(), file.size());
  EXPECT_EQ(Reswap(converted, sample), file);

  // Spot checks that the swap really happened where it should and not where it should not.
  EXPECT_EQ(__builtin_bswap32(Word(converted, offsetof(GSceneHeader, arrays) + kGSceneMeshes * 8 + 4)), 6u);
  EXPECT_EQ(Word(converted, layout.arrays[kGSceneMeshes]), cGSceneWriter::kOwnerWord);
  EXPECT_EQ(Word(converted, layout.arrays[kGSceneNodes] + 4), cGSceneWriter::kReservedWord);
  EXPECT_EQ(converted.substr(layout.arrays[kGScenePool], sample.content.pool.size()),
            file.substr(layout.arrays[kGScenePool], sample.content.pool.size()));
  // The colour word of the cube's vertex stream keeps its file byte order.
  const size_t cubeColour = layout.vertices[sample.content.meshes[2].vertexStream] + 12;
  EXPECT_EQ(Word(converted, cubeColour), 0xFF8040C0u);
  const size_t shorts = layout.arrays[kGSceneShorts];
  EXPECT_EQ(converted.substr(shorts, 4), std::string("\x00\x01\x02\x03", 4));
}

TEST(ConvertGSceneTest, FilesTheSwapCannotFollowWriteNothing) {
  cGSceneWriter specular;
  AddGSceneQuad(specular, "quad", cGSceneVertices::kFvf);
  // The 36-byte stride below exceeds the 32 bytes the stream's elements describe, so the
  // conversion has no layout for the rest.
  specular.content.vertexStreams[0].format = D3DFVF_XYZ | D3DFVF_SPECULAR | D3DFVF_NORMAL | D3DFVF_TEX1;
  specular.content.vertices[0].resize(4 * 36);
  cGSceneWriter damaged = SampleGScene();
  // Index 9 points past the mesh's 4 vertices.
  damaged.content.indices[0][2] = 9;
  struct cCase {
    const char* name;
    std::string file;
    const char* log;
  };
  const cCase cases[] = {
      {"damaged", damaged.Write(), "mesh 0: index 2 is 9 of 4"},
      {"code with a specular colour", specular.Write(), "vertex stream 0: its elements cover 32 bytes of a 36-byte vertex"},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    cDebugCapture capture;
    // Output stays empty on failure. The logged line begins with the source path, a 0 line number
    // and the scene name, then gives the specific reason.
    EXPECT_EQ(Convert(test.file), "");
    EXPECT_NE(capture.Text().find(std::string("source\\directx\\ConvertGScene(0): Error: Cannot convert gscene sample: ") +
                                  test.log),
              std::string::npos)
        << capture.Text();
  }
}

TEST(ConvertGSceneTest, WriteDataCopiesTheFileOrWritesTheSwappedCopy) {
  const std::string file = SampleGScene().Write();
  cGSceneWriter damagedWriter = SampleGScene();
  // A vertex stream index of 9 refers to a stream the file doesn't have, so the swap can't follow
  // it.
  damagedWriter.content.meshes[0].vertexStream = 9;
  const std::string damaged = damagedWriter.Write();
  struct cCase {
    const char* name;
    const std::string& bytes;
    bool swap;
    std::string written;
  };
  // Without a swap scope, even the damaged file is copied as it is. With one, the output equals
  // Convert's result, and the damaged file writes nothing.
  const cCase cases[] = {
      {"flag clear", file, false, file},
      {"flag set", file, true, Convert(file)},
      {"damaged, flag clear", damaged, false, damaged},
      {"damaged, flag set", damaged, true, ""},
  };
  for (const cCase& test : cases) {
    SCOPED_TRACE(test.name);
    cResourceScene resource("sample", cResourceDescriptor());
    resource.Descriptor().SetStream(new cMemoryStream(MemoryStreamOf(test.bytes)));
    cMemoryStream output;
    cDebugCapture capture;
    if (test.swap) {
      // The swap scope is alive only for the call in this branch, so it governs just that write.
      cByteSwapScope swap;
      resource.WriteData(output);
    } else {
      resource.WriteData(output);
    }
    EXPECT_EQ(BytesOf(output), test.written);
  }
}
