/*
 * Reads strings out of the packed character table and returns the root node's handle; String
 * checks both the index and the offset before scanning.
 */
#include "source/impl/cSceneFileData.h"

#include <cstring>

std::string_view cSceneFileData::String(int32_t index) const {
  if (index < 0 || static_cast<size_t>(index) >= stringOffsets.size()) return {};
  const uint32_t offset = stringOffsets[index];
  if (offset >= characters.size()) return {};
  const char* start = characters.data() + offset;
  const size_t left = characters.size() - offset;
  // With no terminator left, the string runs to the end of the table; for example, offset 0 over
  // the characters "ab" gives "ab".
  const void* end = std::memchr(start, '\0', left);
  return {start, end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - start) : left};
}

// A default handle, which tests false, stands for data with no nodes.
cSceneFileNode cSceneFileData::Root() const { return nodes.empty() ? cSceneFileNode() : cSceneFileNode(this, 0); }
