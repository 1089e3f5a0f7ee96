#pragma once
// A growable stream in memory. Invariant: position <= size <= capacity. Growing keeps the bytes
// and takes at least half the capacity again, so appends stay cheap.

#include <cstdint>
#include <memory>

#include "source/core/cStream.h"

class cMemoryStream : public cStream {
 public:
  cMemoryStream() = default;
  // The whole content of the source, positioned at 0 (the source is rewound first).
  explicit cMemoryStream(cStream& source);
  cMemoryStream(const cMemoryStream& other);
  cMemoryStream& operator=(const cMemoryStream& other);
  cMemoryStream& operator=(cStream& source);
  static cMemoryStream FromStream(cStream& source) { return cMemoryStream(source); }

  bool Eof() override { return mPosition == mSize; }
  uint32_t Size() override { return mSize; }
  // Grows the capacity to the larger of capacity * 1.5 and size when needed; the position is
  // cut to the size. Bytes the size grows over read as zero.
  bool SetSize(uint32_t size) override;
  // SetSize for a caller that fills the grown bytes itself: they are left as they are.
  void SetSizeForOverwrite(uint32_t size);
  uint32_t Read(void* buffer, uint32_t count) override;
  // Grows the stream when the bytes run past its end. Returns count (0 when the stream would
  // pass 4 GiB).
  uint32_t Write(const void* buffer, uint32_t count) override;
  // kEnd with offset 0 gives size - 1 (see ClampedSeek).
  uint32_t Seek(int32_t offset, int origin) override;
  // Reads the source straight into the buffer at the position; the size grows only as far as
  // the bytes read reach, and the position moves on by them.
  void CopyFrom(cStream& source, uint32_t count) override;
  // Reallocates to exactly capacity bytes, keeping what fits (0 frees the buffer); size and
  // position are cut to it.
  virtual void Reserve(uint32_t capacity);

  uint8_t* Data() { return mBuffer.get(); }
  const uint8_t* Data() const { return mBuffer.get(); }
  uint32_t Capacity() const { return mCapacity; }
  uint32_t Position() const { return mPosition; }

 private:
  void Assign(cStream& source);
  void Grow(uint32_t size);

  uint32_t mPosition = 0;
  std::unique_ptr<uint8_t[]> mBuffer;
  uint32_t mCapacity = 0;
  uint32_t mSize = 0;
};
