/*
 * Serialises one location's saved state in a fixed order: the state name, a length-prefixed block
 * of scenario bytes, then the root object record. Read takes them back in the same order.
 */
#include "sources/LocationRecord.h"

#include <cstring>

#include "source/core/StreamFunctions.h"

namespace {

// Size leaves the stream as it is; the stream interface just does not say so.
uint32_t SizeOf(const cMemoryStream& stream) { return const_cast<cMemoryStream&>(stream).Size(); }

}  // namespace

bool LocationRecord::Write(cStream& stream) const {
  const uint32_t size = SizeOf(scenario);
  // A zero size skips the raw write; short-circuiting stops at the first write that fails.
  return WriteString(stream, stateName) && WriteUInt32(size, stream) &&
         (size == 0 || stream.Write(scenario.Data(), size) == size) && root.Write(stream);
}

bool LocationRecord::Read(cStream& stream) {
  uint32_t size = 0;
  // The size is checked at one byte per element before the buffer is sized, so a damaged length
  // fails before anything is allocated for it.
  if (!ReadString(stream, stateName) || !ReadCount(stream, 1, "scenario byte", size)) return false;
  scenario.SetSizeForOverwrite(size);
  if (size != 0 && stream.Read(scenario.Data(), size) != size) return false;
  // Rewinds so the restored scenario is read from its first byte.
  scenario.Seek(0, cStream::kBegin);
  return root.Read(stream);
}

bool LocationRecord::operator==(const LocationRecord& other) const {
  const uint32_t size = SizeOf(scenario);
  // Sizes are compared first so memcmp only runs over equal lengths.
  return stateName == other.stateName && size == SizeOf(other.scenario) &&
         (size == 0 || std::memcmp(scenario.Data(), other.scenario.Data(), size) == 0) && root == other.root;
}
