/*
 * Reads a gscene file into cGSceneContent in file order: the header at 0, block 1's arrays at
 * offsets from the header's end, block 2's arrays at offsets from where block 1's reads stopped,
 * then the vertices and indices back to back, and finally CheckRecords over the whole. Every read
 * passes Fits, which bounds it by the stream size in 64-bit arithmetic before anything is
 * allocated, and mPosition follows the end of the last read. The first failure is kept as text and
 * every step returns false.
 */
#include "source/directx/cGSceneReader.h"

#include <cstdio>
#include <limits>
#include <type_traits>

#include "source/core/cStream.h"
#include "source/directx/GSceneChecks.h"

namespace {

// Positions are handed to cStream::Seek as signed 32-bit offsets.
constexpr uint64_t kLargestFile = std::numeric_limits<int32_t>::max();

}  // namespace

// Stores the text and returns false, so callers return its result directly.
bool cGSceneReader::Fail(std::string failure) {
  mFailure = std::move(failure);
  return false;
}

bool cGSceneReader::Read(cStream& stream, cGSceneContent& content) {
  mStream = &stream;
  mContent = &content;
  mFailure.clear();
  mSize = stream.Size();
  // Content is cleared first; after a failure it keeps what the earlier steps read.
  content = cGSceneContent();
  // Checked before any seek, so every position that Fits passes survives the int32_t cast in
  // ReadAt.
  if (mSize > kLargestFile) return Fail("the file is larger than 2 GiB");
  // Order matters: block 2's base and the first vertex position come from the mPosition the step
  // before left.
  if (!ReadAt(0, sizeof(GSceneHeader), &content.header, "the header") || !ReadBlock1() || !ReadBlock2() ||
      !ReadVerticesAndIndices()) {
    return false;
  }
  std::string failure = CheckRecords(content);
  // An empty text from CheckRecords means success.
  return failure.empty() || Fail(std::move(failure));
}

bool cGSceneReader::Fits(uint64_t position, uint64_t bytes, const char* what) {
  // Testing position <= mSize first keeps mSize - position from wrapping: size 100, position 90
  // and 20 bytes fail since 20 > 10.
  if (position <= mSize && bytes <= mSize - position) return true;
  char text[200];
  std::snprintf(text, sizeof text, "%s at %llu..%llu run past the end of the %llu-byte file", what,
                static_cast<unsigned long long>(position), static_cast<unsigned long long>(position + bytes),
                static_cast<unsigned long long>(mSize));
  return Fail(text);
}

bool cGSceneReader::ReadAt(uint64_t position, uint64_t bytes, void* target, const char* what) {
  if (!Fits(position, bytes, what)) return false;
  // Advanced before the read, even for zero bytes, so the next step starts after this span.
  mPosition = position + bytes;
  if (bytes == 0) return true;
  mStream->Seek(static_cast<int32_t>(position), cStream::kBegin);
  // bytes fits uint32_t because Fits bounded it by a size of at most kLargestFile.
  if (mStream->Read(target, static_cast<uint32_t>(bytes)) != bytes) return Fail(std::string(what) + " could not be read");
  return true;
}

template <class Element>
bool cGSceneReader::ReadArray(std::vector<Element>& target, const GSceneArrayDescriptor& descriptor, uint64_t base,
                              const char* what) {
  static_assert(std::is_trivially_copyable_v<Element>);
  // An empty array returns without touching mPosition.
  if (descriptor.count == 0) return true;
  const uint64_t position = base + descriptor.offset;
  const uint64_t bytes = uint64_t{descriptor.count} * sizeof(Element);
  // Fits runs before resize, so a huge count in a small file fails without allocating.
  if (!Fits(position, bytes, what)) return false;
  target.resize(descriptor.count);
  return ReadAt(position, bytes, target.data(), what);
}

bool cGSceneReader::ReadBlock1() {
  cGSceneContent& c = *mContent;
  const GSceneArrayDescriptor* arrays = c.header.arrays;
  const uint64_t base = sizeof(GSceneHeader);
  // Ties the element sizes to the format's table, so count × sizeof is the array's byte length in
  // the file.
  static_assert(sizeof(c.pool[0]) == kGSceneArrayElementSize[kGScenePool]);
  static_assert(sizeof(c.shorts[0]) == kGSceneArrayElementSize[kGSceneShorts]);
  static_assert(sizeof(c.values2[0]) == kGSceneArrayElementSize[kGSceneValues2]);
  static_assert(sizeof(c.values3[0]) == kGSceneArrayElementSize[kGSceneValues3]);
  static_assert(sizeof(c.values4[0]) == kGSceneArrayElementSize[kGSceneValues4]);
  // The stream stands after the last non-empty array read; block 2 counts from there.
  mPosition = base;
  // mPosition ends after the last non-empty array in this call order, not the one furthest into
  // the file.
  return ReadArray(c.pool, arrays[kGScenePool], base, "the character pool") &&
         ReadArray(c.stringOffsets, arrays[kGSceneStringOffsets], base, "the string offsets") &&
         ReadArray(c.textureNames, arrays[kGSceneTextureNames], base, "the texture names") &&
         ReadArray(c.meshes, arrays[kGSceneMeshes], base, "the meshes") &&
         ReadArray(c.tracks, arrays[kGSceneTracks], base, "the tracks") &&
         ReadArray(c.nodes, arrays[kGSceneNodes], base, "the nodes") &&
         ReadArray(c.shorts, arrays[kGSceneShorts], base, "the 16-bit values") &&
         ReadArray(c.keyTimes, arrays[kGSceneKeyTimes], base, "the key times") &&
         ReadArray(c.materials, arrays[kGSceneMaterials], base, "the materials") &&
         ReadArray(c.addressModes, arrays[kGSceneAddressModes], base, "the address modes") &&
         ReadArray(c.values2, arrays[kGSceneValues2], base, "the 2-component values") &&
         ReadArray(c.values3, arrays[kGSceneValues3], base, "the 3-component values") &&
         ReadArray(c.values4, arrays[kGSceneValues4], base, "the 4-component values") &&
         ReadArray(c.motions, arrays[kGSceneMotions], base, "the motions") &&
         ReadArray(c.frameGrids, arrays[kGSceneFrameGrids], base, "the frame grids") &&
         ReadArray(c.morphSets, arrays[kGSceneMorphSets], base, "the morph sets") &&
         ReadArray(c.skeletons, arrays[kGSceneSkeletons], base, "the skeletons") &&
         ReadArray(c.keySpans, arrays[kGSceneKeySpans], base, "the key spans") &&
         ReadArray(c.morphChannels, arrays[kGSceneMorphChannels], base, "the morph channels") &&
         ReadArray(c.boneTracks, arrays[kGSceneBoneTracks], base, "the bone tracks") &&
         ReadArray(c.bones, arrays[kGSceneBones], base, "the bones") &&
         ReadArray(c.binds, arrays[kGSceneBinds], base, "the bindings") &&
         ReadArray(c.influences, arrays[kGSceneInfluences], base, "the influences");
}

bool cGSceneReader::ReadBlock2() {
  cGSceneContent& c = *mContent;
  const GSceneArrayDescriptor* arrays = c.header.block2;
  const uint64_t base = mPosition;
  // Fits in 32 bits because the file is at most kLargestFile bytes.
  c.block2Base = static_cast<uint32_t>(base);
  return ReadArray(c.vertexStreams, arrays[kGSceneVertexStreams], base, "the vertex streams") &&
         ReadArray(c.indexListLengths, arrays[kGSceneIndexLists], base, "the index-list lengths") &&
         ReadArray(c.elements, arrays[kGSceneElements], base, "the declaration elements");
}

// The vertices follow the last array of block 2 without a gap, stream after stream, and the
// indices follow them, list after list.
bool cGSceneReader::ReadVerticesAndIndices() {
  cGSceneContent& c = *mContent;
  // Strides must exist before the byte counts below; CheckVertexStreams fills c.strides, indexed
  // per stream.
  if (std::string failure = CheckVertexStreams(c, c.strides); !failure.empty()) return Fail(std::move(failure));
  c.vertices.resize(c.vertexStreams.size());
  c.vertexPositions.resize(c.vertexStreams.size());
  for (size_t i = 0; i < c.vertexStreams.size(); ++i) {
    c.vertexPositions[i] = static_cast<uint32_t>(mPosition);
    // 100 vertices of stride 20 at P span 2000 bytes, so the next stream starts at P + 2000.
    const uint64_t bytes = uint64_t{c.vertexStreams[i].vertexCount} * c.strides[i];
    // Checked before resize, so a bad count allocates nothing.
    if (!Fits(mPosition, bytes, "vertex data")) return false;
    c.vertices[i].resize(bytes);
    if (!ReadAt(mPosition, bytes, c.vertices[i].data(), "vertex data")) return false;
  }
  c.indices.resize(c.indexListLengths.size());
  c.indexPositions.resize(c.indexListLengths.size());
  for (size_t i = 0; i < c.indexListLengths.size(); ++i) {
    c.indexPositions[i] = static_cast<uint32_t>(mPosition);
    // Each list is an array of its length in uint16_t values at the current position with base 0;
    // an empty list leaves mPosition as it is.
    if (!ReadArray(c.indices[i], {static_cast<uint32_t>(mPosition), c.indexListLengths[i]}, 0, "index data")) {
      return false;
    }
  }
  return true;
}
