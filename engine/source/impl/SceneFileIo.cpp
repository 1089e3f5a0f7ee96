/*
 * Reads and writes the scene file's header and eight arrays, visiting the arrays in one fixed
 * order both ways. Reading copies in each array that fits the bytes after the start, then runs
 * CheckSceneFile; writing reserves the header, writes the arrays and fills in their offsets
 * afterwards.
 */
#include "source/impl/SceneFileIo.h"

#include <algorithm>
#include <string>

#include "source/core/cStream.h"
#include "source/impl/SceneFileChecks.h"

namespace {

constexpr uint32_t kHeaderSize = sizeof(SceneFileHeader);

// Calls visit(array number, vector) for the eight arrays in file order.
template <class Scene, class Visit>
void ForEachArray(Scene& scene, Visit visit) {
  visit(kSceneCharacters, scene.characters);
  visit(kSceneStringOffsets, scene.stringOffsets);
  visit(kSceneNodes, scene.nodes);
  visit(kSceneMatrices, scene.matrices);
  visit(kSceneColors, scene.colors);
  visit(kSceneAnimationPairs, scene.animationPairs);
  visit(kSceneAttributePairs, scene.attributePairs);
  visit(kSceneMotions, scene.motions);
}

template <class Element>
bool ReadArray(cStream& stream, uint32_t start, uint32_t size, SceneFileArrayDescriptor descriptor,
               std::vector<Element>& array) {
  // An empty array is skipped whatever its offset holds.
  if (descriptor.count == 0) return true;
  if (descriptor.offset < 0 || descriptor.count < 0) return false;
  // Sums in 64 bits so a large offset or count cannot wrap past the size check.
  const uint64_t begin = uint64_t{kHeaderSize} + static_cast<uint32_t>(descriptor.offset);
  const uint64_t bytes = uint64_t{static_cast<uint32_t>(descriptor.count)} * sizeof(Element);
  if (begin + bytes > size) return false;
  array.resize(static_cast<uint32_t>(descriptor.count));
  const auto byteCount = static_cast<uint32_t>(bytes);
  stream.Seek(static_cast<int32_t>(start + begin), cStream::kBegin);
  return stream.Read(array.data(), byteCount) == byteCount;
}

}  // namespace

std::unique_ptr<cSceneFileData> ReadSceneData(cStream& stream, bool checkStringOffsets, std::string& failure) {
  // Offsets are relative to where the stream stands now; min keeps size at 0 when the position is
  // past the end.
  const uint32_t start = stream.Seek(0, cStream::kCurrent);
  const uint32_t size = stream.Size() - std::min(start, stream.Size());
  SceneFileHeader header;
  if (size < kHeaderSize || stream.Read(&header, kHeaderSize) != kHeaderSize) {
    failure = "header cut short";
    return nullptr;
  }
  auto scene = std::make_unique<cSceneFileData>();
  bool fits = true;
  // After the first array that does not fit, the rest are skipped, so the failure names that first
  // one.
  ForEachArray(*scene, [&](SceneFileArray array, auto& elements) {
    if (fits && !ReadArray(stream, start, size, header.arrays[array], elements)) {
      failure = "array " + std::to_string(array) + " outside the data";
      fits = false;
    }
  });
  if (!fits) return nullptr;
  failure = CheckSceneFile(*scene, checkStringOffsets);
  if (!failure.empty()) return nullptr;
  return scene;
}

void WriteSceneData(const cSceneFileData& scene, cStream& stream) {
  const uint32_t start = stream.Seek(0, cStream::kCurrent);
  SceneFileHeader header;
  // Written now only to reserve the 64 bytes; the offsets are known after the arrays, and the
  // header is written again below.
  stream.Write(&header, kHeaderSize);
  const uint32_t arraysStart = start + kHeaderSize;
  uint32_t position = arraysStart;
  ForEachArray(scene, [&](SceneFileArray array, const auto& elements) {
    const auto bytes = static_cast<uint32_t>(elements.size() * sizeof(elements[0]));
    header.arrays[array] = {static_cast<int32_t>(position - arraysStart), static_cast<int32_t>(elements.size())};
    // Position advances by the bytes Write reports, so an empty array's offset equals the next
    // array's.
    if (bytes != 0) position += stream.Write(elements.data(), bytes);
  });
  stream.Seek(static_cast<int32_t>(start), cStream::kBegin);
  stream.Write(&header, kHeaderSize);
  stream.Seek(static_cast<int32_t>(position), cStream::kBegin);
}
