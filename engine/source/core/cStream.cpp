/*
 * Stream operations built only on the virtual Size, Seek, Read and Write, so every stream kind
 * shares them.
 */
#include "source/core/cStream.h"

#include <algorithm>

std::vector<uint8_t> cStream::ReadAll() {
  Seek(0, kBegin);
  std::vector<uint8_t> bytes(Size());
  bytes.resize(Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
  return bytes;
}

uint32_t cStream::Remaining() {
  const uint32_t position = Seek(0, kCurrent);
  const uint32_t size = Size();
  return size > position ? size - position : 0;
}

uint32_t cStream::CopyCount(cStream& source, uint32_t count) {
  if (count == kWholeStream) {
    source.Seek(0, kBegin);
    return source.Size();
  }
  // Cut to what the source holds past its position; e.g. 100 asked with 40 left moves 40.
  return std::min(count, source.Remaining());
}

void cStream::CopyFrom(cStream& source, uint32_t count) {
  if (count == 0) return;
  uint32_t left = CopyCount(source, count);
  std::vector<uint8_t> buffer(std::min(left, kCopyChunk));
  while (left > 0) {
    const uint32_t read = source.Read(buffer.data(), std::min(left, kCopyChunk));
    // A source that delivers fewer bytes than it reported ends the copy.
    if (read == 0) break;
    Write(buffer.data(), read);
    left -= read;
  }
}

uint32_t cStream::ClampedSeek(uint32_t position, uint32_t size, int32_t offset, int origin) {
  // Worked in 64 bits so that the position plus the offset cannot wrap; e.g. size 10, kEnd, offset
  // 0 gives 9, and for size 0 the -1 clamps to 0.
  int64_t target = offset;
  if (origin == kCurrent) target += position;
  if (origin == kEnd) target += int64_t{size} - 1;
  return static_cast<uint32_t>(std::clamp<int64_t>(target, 0, size));
}
