/*
 * Maps each read to source offset start + position, and seeks the source before every read, so the
 * source's own position does not matter between reads.
 */
#include "source/core/cSubStream.h"

#include <algorithm>

uint32_t cSubStream::Read(void* buffer, uint32_t count) {
  count = std::min(count, mLength - mPosition);
  if (count == 0) return 0;
  mSource->Seek(static_cast<int32_t>(mStart + mPosition), kBegin);
  const uint32_t read = mSource->Read(buffer, count);
  mPosition += read;
  return read;
}

uint32_t cSubStream::Seek(int32_t offset, int origin) {
  mPosition = ClampedSeek(mPosition, mLength, offset, origin);
  return mPosition;
}
