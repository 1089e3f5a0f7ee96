/*
 * Writes and reads one object record and its subtree depth-first, in the header's stream form:
 * name, child count, each child, then the flags and the animation names.
 */
#include "sources/ObjectRecord.h"

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"
#include "sources/ProgressStreams.h"

namespace {

const char* const kSourceFile = "sources\\ObjectRecord";

}  // namespace

bool ObjectRecord::Write(cStream& stream) const {
  bool written = WriteString(stream, name) && WriteUInt32(static_cast<uint32_t>(children.size()), stream);
  // Once written is false, the && skips writing the remaining children.
  for (const ObjectRecord& child : children) written = written && child.Write(stream);
  return written && WriteBool(stream, enabled) && WriteBool(stream, visible) && WriteString(stream, motion) &&
         WriteString(stream, modelAnimation);
}

bool ObjectRecord::Read(cStream& stream, int depth) {
  // The root reads at depth 0, so 257 nested levels read and one more fails before any bytes are
  // taken.
  if (depth > kMaxDepth) {
    LogAt(cLog::kError, kSourceFile, 0, "Damaged object records: they nest deeper than %d levels", kMaxDepth);
    return false;
  }
  uint32_t count = 0;
  // Each child counts as at least kMinBytes (18), so a count larger than the remaining bytes allow
  // fails before any child is made.
  if (!ReadString(stream, name) || !ReadCount(stream, kMinBytes, "object record", count)) return false;
  // Clearing first lets a reused record start empty; children read before a failure stay in the
  // record.
  children.clear();
  for (uint32_t i = 0; i < count; ++i) {
    children.emplace_back();
    if (!children.back().Read(stream, depth + 1)) return false;
  }
  return ReadBool(stream, enabled) && ReadBool(stream, visible) && ReadString(stream, motion) &&
         ReadString(stream, modelAnimation);
}
