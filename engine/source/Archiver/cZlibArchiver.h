#pragma once
// The "Zlib" method: a blob of the int32 uncompressed size followed by a zlib stream.

#include "source/Archiver/cArchiverMethod.h"

class cZlibArchiver : public cArchiverMethod {
 public:
  // The largest size field a blob may carry; a larger one is damage, not data.
  static constexpr uint32_t kMaxUncompressedSize = 1u << 30;
  // deflate never packs more than this many bytes into one.
  static constexpr uint64_t kMaxInflateRatio = 1032;

  // A smaller limit stands in for kMaxUncompressedSize (a larger one is cut to it), so that
  // what the limit refuses can be shown without a gigabyte of data.
  explicit cZlibArchiver(uint32_t maxUncompressedSize = kMaxUncompressedSize);

  const char* Name() const override { return "Zlib"; }
  // Default level, into room for the input + 1000 bytes: input that does not fit (large
  // incompressible data) fails, so that the archive stores it instead. So does a blob that
  // Decompress would refuse (input above the size limit), so every blob made here restores.
  bool Compress(cStream& input, cMemoryStream& output) override;
  // Fails on a blob shorter than its size field, on a size field no stream of that length can
  // fill or above the limit, and on a stream that is damaged or inflates to any length other
  // than the size field.
  bool Decompress(cStream& input, cMemoryStream& output) override;

 private:
  bool IsPlausibleSize(uint32_t size, uint32_t streamLength) const;

  const uint32_t mMaxUncompressedSize;
};
