/*
 * Builds the byte-swapped copy of a gscene file. cGSceneReader first parses and checks the whole
 * file into a cGSceneContent. The raw bytes are then read into a cSwapper, which overwrites the
 * header, the block 1 and block 2 arrays and the vertex and index data at their own offsets with
 * the swapped bytes of the parsed values. Any failure comes back as text, which ConvertGScene
 * logs, and the output is written only once every step has passed.
 */
#include "source/directx/ConvertGScene.h"

#include <cstdio>
#include <vector>

#include "source/core/cLog.h"
#include "source/core/cStream.h"
#include "source/directx/GSceneChecks.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/cGSceneReader.h"

namespace {

constexpr const char* kSourceFile = "source\\directx\\ConvertGScene";

// Bit i set: word i of each record keeps its bytes.
constexpr uint32_t kKeepOwner = 1u << 0;
// Example: with kKeepOwnerAndReserved on records of four words, words 0 and 1 of every record are
// copied as they are and words 2 and 3 are swapped.
constexpr uint32_t kKeepOwnerAndReserved = 1u << 0 | 1u << 1;

// The copy is made in place over the input's bytes: every array is written swapped where it lies
// in the input, so the offsets, copied unchanged, stay right.
class cSwapper {
 public:
  explicit cSwapper(std::vector<uint8_t> bytes) : mBytes(std::move(bytes)) {}

  // Words of records of recordWords each, all swapped except the ones the mask keeps.
  void Words(uint64_t position, const void* source, size_t bytes, uint32_t recordWords = 1, uint32_t keep = 0) {
    const auto* words = static_cast<const uint8_t*>(source);
    // word % recordWords is the word's place in its record, so one mask serves every record of the
    // array; the defaults, recordWords 1 with keep 0, swap every word.
    for (size_t word = 0; word * 4 < bytes; ++word) {
      const bool kept = (keep >> (word % recordWords) & 1) != 0;
      Word32(position + word * 4, words + word * 4, !kept);
    }
  }
  void Shorts(uint64_t position, const void* source, size_t bytes) {
    const auto* units = static_cast<const uint8_t*>(source);
    // Each 16-bit unit has its two bytes exchanged; an odd last byte is not written.
    for (size_t at = 0; at + 2 <= bytes; at += 2) {
      mBytes[position + at] = units[at + 1];
      mBytes[position + at + 1] = units[at];
    }
  }
  void Word32(uint64_t position, const uint8_t* source, bool swap) {
    for (int i = 0; i < 4; ++i) mBytes[position + i] = source[swap ? 3 - i : i];
  }
  template <class Element>
  void Array(const GSceneArrayDescriptor& descriptor, uint64_t base, const std::vector<Element>& elements,
             uint32_t keep = 0) {
    // An empty array writes nothing, and its descriptor's offset is not used.
    if (elements.empty()) return;
    // The source is the parsed elements, not the input's bytes; sizeof(Element) / 4 gives the
    // words per record that the keep mask is read against.
    Words(base + descriptor.offset, elements.data(), elements.size() * sizeof(Element), sizeof(Element) / 4, keep);
  }

  std::vector<uint8_t>& Bytes() { return mBytes; }

 private:
  std::vector<uint8_t> mBytes;
};

// The elements the swap follows: the record's own when it has two or more (all but the end
// element), else those its code names, at running offsets.
std::vector<D3DVERTEXELEMENT9> SwapLayout(const cGSceneContent& c, const GSceneVertexStream& stream) {
  std::vector<D3DVERTEXELEMENT9> layout;
  // With at least one element before the end element, the declaration is followed as written;
  // otherwise the layout is built from the format bits.
  if (stream.elements.Count() >= 2) {
    // end - 1 leaves out the end element, which carries no vertex data.
    layout.assign(c.elements.begin() + stream.elements.first, c.elements.begin() + stream.elements.end - 1);
    return layout;
  }
  uint16_t offset = 0;
  auto add = [&](uint8_t type, uint8_t usage, uint8_t index) {
    layout.push_back({0, offset, type, D3DDECLMETHOD_DEFAULT, usage, index});
    offset = static_cast<uint16_t>(offset + DeclaredElementSize(type));
  };
  // Only the position, normal, diffuse and texture coordinate bits add elements, in that order;
  // any other bit that widens the reader's stride leaves the layout short, which CheckSwapLayout
  // reports.
  if (stream.format & D3DFVF_XYZ) add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION, 0);
  if (stream.format & D3DFVF_NORMAL) add(D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL, 0);
  if (stream.format & D3DFVF_DIFFUSE) add(D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_COLOR, 0);
  // The texture set count sits in the format's count field; a count of 2 adds FLOAT2 elements with
  // usage indices 0 and 1.
  const uint32_t sets = (stream.format & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
  for (uint32_t set = 0; set < sets; ++set) add(D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, static_cast<uint8_t>(set));
  return layout;
}

// The swap must cover the vertex exactly as the reader sizes it, or the copy would not line up.
std::string CheckSwapLayout(const std::vector<D3DVERTEXELEMENT9>& layout, uint32_t stride, size_t index) {
  // There are two failures: an element whose bytes pass the stride, or element sizes whose sum
  // differs from the stride. For example, a 32-byte stride whose elements add up to 24 gives
  // "covers 24 bytes of a 32-byte vertex".
  uint32_t size = 0;
  for (const D3DVERTEXELEMENT9& element : layout) {
    size += DeclaredElementSize(element.Type);
    if (element.Offset + DeclaredElementSize(element.Type) > stride) {
      char text[160];
      std::snprintf(text, sizeof text, "vertex stream %zu: an element at byte %u lies outside the %u-byte vertex", index,
                    element.Offset, stride);
      return text;
    }
  }
  if (size == stride) return {};
  char text[160];
  std::snprintf(text, sizeof text, "vertex stream %zu: its elements cover %u bytes of a %u-byte vertex", index, size,
                stride);
  return text;
}

void SwapVertices(cSwapper& swapper, uint64_t position, const std::vector<uint8_t>& vertices,
                  const std::vector<D3DVERTEXELEMENT9>& layout, uint32_t stride) {
  // A trailing part of a vertex shorter than the stride is left as it is, and a zero stride reads
  // no vertex.
  for (size_t vertex = 0; vertex + stride <= vertices.size() && stride > 0; vertex += stride) {
    for (const D3DVERTEXELEMENT9& element : layout) {
      // Colour bytes keep their order; every other element is swapped as 32-bit words.
      if (element.Type == D3DDECLTYPE_UBYTE4) continue;
      // The same offset into the stream's vertex bytes places the word in the copy, counted from
      // the stream's position in the file.
      const uint32_t at = static_cast<uint32_t>(vertex) + element.Offset;
      swapper.Words(position + at, vertices.data() + at, DeclaredElementSize(element.Type));
    }
  }
}

void SwapBlock1(cSwapper& swapper, const cGSceneContent& c) {
  const GSceneArrayDescriptor* arrays = c.header.arrays;
  // Block 1 offsets count from the end of the header.
  const uint64_t base = sizeof(GSceneHeader);
  swapper.Array(arrays[kGSceneStringOffsets], base, c.stringOffsets);
  swapper.Array(arrays[kGSceneTextureNames], base, c.textureNames);
  swapper.Array(arrays[kGSceneMeshes], base, c.meshes, kKeepOwner);
  swapper.Array(arrays[kGSceneTracks], base, c.tracks, kKeepOwner);
  swapper.Array(arrays[kGSceneNodes], base, c.nodes, kKeepOwnerAndReserved);
  // Shorts are 16-bit units, so they are swapped by pairs of bytes rather than as words.
  if (!c.shorts.empty()) swapper.Shorts(base + arrays[kGSceneShorts].offset, c.shorts.data(), c.shorts.size() * 2);
  swapper.Array(arrays[kGSceneKeyTimes], base, c.keyTimes);
  swapper.Array(arrays[kGSceneMaterials], base, c.materials);
  swapper.Array(arrays[kGSceneAddressModes], base, c.addressModes);
  swapper.Array(arrays[kGSceneValues2], base, c.values2);
  swapper.Array(arrays[kGSceneValues3], base, c.values3);
  swapper.Array(arrays[kGSceneValues4], base, c.values4);
  swapper.Array(arrays[kGSceneMotions], base, c.motions);
  swapper.Array(arrays[kGSceneFrameGrids], base, c.frameGrids);
  swapper.Array(arrays[kGSceneMorphSets], base, c.morphSets);
  swapper.Array(arrays[kGSceneSkeletons], base, c.skeletons);
  swapper.Array(arrays[kGSceneKeySpans], base, c.keySpans);
  swapper.Array(arrays[kGSceneMorphChannels], base, c.morphChannels);
  swapper.Array(arrays[kGSceneBoneTracks], base, c.boneTracks);
  swapper.Array(arrays[kGSceneBones], base, c.bones);
  swapper.Array(arrays[kGSceneBinds], base, c.binds);
  swapper.Array(arrays[kGSceneInfluences], base, c.influences);
}

// Block 2 and the vertex and index data; false when a stream's layout cannot be followed.
std::string SwapBlock2(cSwapper& swapper, const cGSceneContent& c) {
  const GSceneArrayDescriptor* arrays = c.header.block2;
  swapper.Array(arrays[kGSceneVertexStreams], c.block2Base, c.vertexStreams);
  swapper.Array(arrays[kGSceneIndexLists], c.block2Base, c.indexListLengths);
  // A declaration element: stream and offset as 16 bits, the four bytes after them as they are.
  const uint64_t elements = c.block2Base + arrays[kGSceneElements].offset;
  // Each D3DVERTEXELEMENT9 is 8 bytes; only its first 4, Stream and Offset, are swapped, as two
  // shorts.
  for (size_t i = 0; i < c.elements.size(); ++i) swapper.Shorts(elements + i * 8, &c.elements[i], 4);
  for (size_t i = 0; i < c.vertexStreams.size(); ++i) {
    const std::vector<D3DVERTEXELEMENT9> layout = SwapLayout(c, c.vertexStreams[i]);
    // The layout is checked against the reader's stride before its vertices are written; a failure
    // returns with the copy half written, and SwappedCopy then drops it.
    if (std::string failure = CheckSwapLayout(layout, c.strides[i], i); !failure.empty()) return failure;
    SwapVertices(swapper, c.vertexPositions[i], c.vertices[i], layout, c.strides[i]);
  }
  for (size_t i = 0; i < c.indices.size(); ++i) {
    if (!c.indices[i].empty()) swapper.Shorts(c.indexPositions[i], c.indices[i].data(), c.indices[i].size() * 2);
  }
  return {};
}

}  // namespace

namespace {

std::string SwappedCopy(cStream& input, std::vector<uint8_t>& copy) {
  cGSceneContent content;
  cGSceneReader reader;
  // Read comes first, because every position written below is taken from the parsed content.
  if (!reader.Read(input, content)) return reader.Failure();
  cSwapper swapper(input.ReadAll());
  // The copy keeps the input's size, so a short read stops here before any offset is written.
  if (swapper.Bytes().size() != input.Size()) return "the file could not be read whole";
  swapper.Words(0, &content.header, sizeof(GSceneHeader));
  SwapBlock1(swapper, content);
  if (std::string failure = SwapBlock2(swapper, content); !failure.empty()) return failure;
  // copy is set only once every step has passed.
  copy = std::move(swapper.Bytes());
  return {};
}

}  // namespace

bool ConvertGScene(cStream& input, cStream& output, const std::string& name) {
  std::vector<uint8_t> copy;
  if (std::string failure = SwappedCopy(input, copy); !failure.empty()) {
    LogAt(cLog::kError, kSourceFile, 0, "Cannot convert gscene %s: %s", name.c_str(), failure.c_str());
    return false;
  }
  const auto size = static_cast<uint32_t>(copy.size());
  // True only when the stream reports writing every byte of the copy.
  return output.Write(copy.data(), size) == size;
}
