/*
 * Keeps a stream's bytes in one heap buffer tracked by a size, a capacity and a position, all
 * 32-bit. Writes past the end grow the size through SetSizeForOverwrite, which calls Grow to raise
 * the capacity by half again, or to the size needed. Reserve instead sets the capacity exactly and
 * cuts size and position to fit. Construction or assignment from any stream copies all of its
 * bytes and rewinds.
 */
#include "source/core/cMemoryStream.h"

#include <algorithm>
#include <cstring>

cMemoryStream::cMemoryStream(cStream& source) { Assign(source); }

cMemoryStream::cMemoryStream(const cMemoryStream& other) : cStream() { *this = other; }

cMemoryStream& cMemoryStream::operator=(const cMemoryStream& other) {
  if (this == &other) return *this;
  // The copy's capacity becomes exactly the other's size, dropping any spare room, while its
  // position is kept.
  Reserve(other.mSize);
  if (other.mSize != 0) std::memcpy(mBuffer.get(), other.mBuffer.get(), other.mSize);
  mSize = other.mSize;
  mPosition = other.mPosition;
  return *this;
}

cMemoryStream& cMemoryStream::operator=(cStream& source) {
  if (this != &source) Assign(source);
  return *this;
}

void cMemoryStream::Assign(cStream& source) {
  const uint32_t size = source.Size();
  Reserve(size);
  // The source is rewound first, so all of it is read whatever its position; the size becomes what
  // Read returned.
  source.Seek(0, kBegin);
  mSize = source.Read(mBuffer.get(), size);
  mPosition = 0;
}

bool cMemoryStream::SetSize(uint32_t size) {
  const uint32_t oldSize = mSize;
  SetSizeForOverwrite(size);
  // Example: growing from 4 to 10 zeroes bytes 4 to 9.
  if (size > oldSize) std::memset(mBuffer.get() + oldSize, 0, size - oldSize);
  return true;
}

void cMemoryStream::SetSizeForOverwrite(uint32_t size) {
  if (size > mCapacity) Grow(size);
  mSize = size;
  mPosition = std::min(mPosition, size);
}

// Only the bytes up to the size are copied; the rest of the new buffer is not cleared, since a
// stream's grown bytes are always written (or zeroed by SetSize) before they are read.
void cMemoryStream::Grow(uint32_t size) {
  // Example: capacity 100 asked for 120 grows to 150, and asked for 400 grows to 400; the 64-bit
  // sum is capped at UINT32_MAX.
  const uint64_t grown = std::max<uint64_t>(uint64_t{mCapacity} + mCapacity / 2, size);
  const uint32_t capacity = static_cast<uint32_t>(std::min<uint64_t>(grown, UINT32_MAX));
  auto buffer = std::make_unique_for_overwrite<uint8_t[]>(capacity);
  if (mSize != 0) std::memcpy(buffer.get(), mBuffer.get(), mSize);
  mBuffer = std::move(buffer);
  mCapacity = capacity;
}

void cMemoryStream::Reserve(uint32_t capacity) {
  std::unique_ptr<uint8_t[]> buffer;
  if (capacity != 0) {
    buffer = std::make_unique_for_overwrite<uint8_t[]>(capacity);
    const uint32_t kept = std::min(mCapacity, capacity);
    if (kept != 0) std::memcpy(buffer.get(), mBuffer.get(), kept);
  }
  mBuffer = std::move(buffer);
  mCapacity = capacity;
  mSize = std::min(mSize, capacity);
  mPosition = std::min(mPosition, capacity);
}

uint32_t cMemoryStream::Read(void* buffer, uint32_t count) {
  // Resizing clamps the position to the size, so at the end this reads 0 bytes.
  const uint32_t read = std::min(count, mSize - mPosition);
  if (read != 0) std::memcpy(buffer, mBuffer.get() + mPosition, read);
  mPosition += read;
  return read;
}

uint32_t cMemoryStream::Write(const void* buffer, uint32_t count) {
  const uint64_t end = uint64_t{mPosition} + count;
  // A write that would pass UINT32_MAX writes nothing and returns 0, never a partial count.
  if (end > UINT32_MAX) return 0;
  if (end > mSize) SetSizeForOverwrite(static_cast<uint32_t>(end));
  if (count != 0) std::memcpy(mBuffer.get() + mPosition, buffer, count);
  mPosition += count;
  return count;
}

uint32_t cMemoryStream::Seek(int32_t offset, int origin) {
  mPosition = ClampedSeek(mPosition, mSize, offset, origin);
  return mPosition;
}

void cMemoryStream::CopyFrom(cStream& source, uint32_t count) {
  if (count == 0) return;
  // The count is limited so that start + wanted cannot pass UINT32_MAX; the buffer is sized once
  // and the source is read straight into it.
  const uint32_t wanted = std::min(CopyCount(source, count), UINT32_MAX - mPosition);
  const uint32_t start = mPosition;
  const uint32_t oldSize = mSize;
  SetSizeForOverwrite(std::max(oldSize, start + wanted));
  uint32_t copied = 0;
  // A read may return fewer bytes than asked, so reading repeats; a read of 0 ends the copy early.
  while (copied < wanted) {
    const uint32_t read = source.Read(mBuffer.get() + start + copied, wanted - copied);
    if (read == 0) break;
    copied += read;
  }
  // A short copy shrinks the size back to what arrived; with size 10, position 8, 20 wanted and 5
  // copied, size and position both become 13.
  mSize = std::max(oldSize, start + copied);
  mPosition = start + copied;
}
