#pragma once
// A read-only window over a range of another stream (not owned), which must outlive it.

#include "source/core/cStream.h"

class cSubStream : public cStream {
 public:
  cSubStream(cStream& source, uint32_t start, uint32_t length)
      : mStart(start), mLength(length), mSource(&source) {}

  bool Eof() override { return mPosition == mLength; }
  uint32_t Size() override { return mLength; }
  bool SetSize(uint32_t) override { return false; }
  uint32_t Read(void* buffer, uint32_t count) override;
  uint32_t Write(const void*, uint32_t) override { return 0; }
  // As for a memory stream, with the window's length for the size.
  uint32_t Seek(int32_t offset, int origin) override;

 private:
  uint32_t mStart;
  uint32_t mPosition = 0;
  uint32_t mLength;
  cStream* mSource;
};
