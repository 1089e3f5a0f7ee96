/*
 * Packs a blob as a four-byte size field followed by a zlib stream made by zlib's compress, and
 * restores it with libdeflate into a buffer of exactly that size. Both directions check the size
 * against the configured limit and against the most bytes a stream of that length can inflate to,
 * so a blob Compress accepts passes Decompress's size check, and the buffer Decompress allocates
 * stays bounded by the limit. Each failure after the empty-input check empties the output and logs
 * an error.
 */
#include "source/Archiver/cZlibArchiver.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <memory>

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"

namespace {

const char* const kSourceFile = "source\\Archiver\\cZlibArchiver";
constexpr uint32_t kSizeField = 4;
constexpr uint32_t kSpareRoom = 1000;

// One per call: a decompressor is small and cheap to make, and a call's own one needs no lock.
using cDecompressor = std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>;

bool Failed(cMemoryStream& output, int line, const char* message) {
  output.SetSize(0);
  LogAt(cLog::kError, kSourceFile, line, "%s", message);
  return false;
}

// Inflates the zlib stream into exactly size bytes: a stream that is damaged, or that inflates
// to more or fewer bytes, fails.
bool InflateExactly(const uint8_t* stream, uint32_t streamLength, uint8_t* target, uint32_t size) {
  const cDecompressor decompressor(libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  if (!decompressor) return false;
  // An empty result gets a one-byte dummy target, so libdeflate is never handed the output's data
  // pointer when the output holds no bytes.
  uint8_t none = 0;
  size_t inflated = 0;
  const libdeflate_result result = libdeflate_zlib_decompress(decompressor.get(), stream, streamLength,
                                                              size != 0 ? target : &none, size, &inflated);
  return result == LIBDEFLATE_SUCCESS && inflated == size;
}

}  // namespace

cZlibArchiver::cZlibArchiver(uint32_t maxUncompressedSize)
    : mMaxUncompressedSize(std::min(maxUncompressedSize, kMaxUncompressedSize)) {}

bool cZlibArchiver::IsPlausibleSize(uint32_t size, uint32_t streamLength) const {
  // The product is taken in 64 bits because kMaxInflateRatio is uint64_t, so it cannot wrap; e.g.
  // a 10-byte stream allows at most 10320 bytes.
  return size <= mMaxUncompressedSize && size <= streamLength * kMaxInflateRatio;
}

bool cZlibArchiver::Compress(cStream& input, cMemoryStream& output) {
  output.SetSize(0);
  if (input.Size() > mMaxUncompressedSize) {
    LogAt(cLog::kError, kSourceFile, 22,
          "zlib compression refused: %u bytes pass the %u-byte limit of a blob", input.Size(),
          mMaxUncompressedSize);
    return false;
  }
  cMemoryStream raw(input);
  const uint32_t size = raw.Size();
  // The limit keeps size at most 1 << 30, so adding 1000 cannot overflow; e.g. 5000 incompressible
  // bytes get 6000 bytes of room, and compress fails when the packed form needs more.
  uLongf room = size + kSpareRoom;
  output.SetSizeForOverwrite(kSizeField + static_cast<uint32_t>(room));
  output.Seek(0, cStream::kBegin);
  // The size goes in before compressing so the stream lands right after it; compress then lowers
  // room to the stream's actual length, which sets the final size.
  WriteUInt32(size, output);
  if (compress(output.Data() + kSizeField, &room, raw.Data(), size) != Z_OK ||
      !IsPlausibleSize(size, static_cast<uint32_t>(room))) {
    return Failed(output, 22, "zlib compression failed");
  }
  output.SetSize(kSizeField + static_cast<uint32_t>(room));
  output.Seek(0, cStream::kBegin);
  return true;
}

bool cZlibArchiver::Decompress(cStream& input, cMemoryStream& output) {
  output.SetSize(0);
  cMemoryStream blob(input);
  // An empty input fails without logging.
  if (blob.Size() == 0) return false;
  uint32_t size = 0;
  // The plausibility check, which subtracts the field's four bytes, runs only after the field was
  // read, by short-circuit order.
  if (!ReadUInt32(blob, size) || !IsPlausibleSize(size, blob.Size() - kSizeField)) {
    return Failed(output, 47, "zlib uncompression failed");
  }
  // Sized to the field before inflating; InflateExactly then rejects a stream that ends short or
  // runs long, so field and content agree.
  output.SetSizeForOverwrite(size);
  if (!InflateExactly(blob.Data() + kSizeField, blob.Size() - kSizeField, output.Data(), size)) {
    return Failed(output, 47, "zlib uncompression failed");
  }
  output.Seek(0, cStream::kBegin);
  return true;
}
