#include "source/Archiver/cZlibArchiver.h"

#include <zlib.h>

#include "source/core/StreamFunctions.h"
#include "source/core/cLog.h"

namespace {

const char* const kSourceFile = "source\\Archiver\\cZlibArchiver";
constexpr uint32_t kSizeField = 4;
constexpr uint32_t kSpareRoom = 1000;

bool IsPlausibleSize(uint32_t size, uint32_t streamLength) {
  return size <= cZlibArchiver::kMaxUncompressedSize && size <= streamLength * cZlibArchiver::kMaxInflateRatio;
}

bool Failed(cMemoryStream& output, int line, const char* message) {
  output.SetSize(0);
  LogAt(cLog::kError, kSourceFile, line, "%s", message);
  return false;
}

}  // namespace

bool cZlibArchiver::Compress(cStream& input, cMemoryStream& output) {
  cMemoryStream raw(input);
  const uint32_t size = raw.Size();
  output.SetSize(0);
  if (size > UINT32_MAX - kSizeField - kSpareRoom) return Failed(output, 22, "zlib compression failed");
  uLongf room = size + kSpareRoom;
  output.SetSize(kSizeField + static_cast<uint32_t>(room));
  output.Seek(0, cStream::kBegin);
  WriteUInt32(size, output);
  if (compress(output.Data() + kSizeField, &room, raw.Data(), size) != Z_OK) {
    return Failed(output, 22, "zlib compression failed");
  }
  output.SetSize(kSizeField + static_cast<uint32_t>(room));
  output.Seek(0, cStream::kBegin);
  return true;
}

bool cZlibArchiver::Decompress(cStream& input, cMemoryStream& output) {
  output.SetSize(0);
  cMemoryStream blob(input);
  if (blob.Size() == 0) return false;
  uint32_t size = 0;
  if (!ReadUInt32(blob, size) || !IsPlausibleSize(size, blob.Size() - kSizeField)) {
    return Failed(output, 47, "zlib uncompression failed");
  }
  output.SetSize(size);
  uLongf inflated = size;
  if (uncompress(output.Data(), &inflated, blob.Data() + kSizeField, blob.Size() - kSizeField) != Z_OK ||
      inflated != size) {
    return Failed(output, 47, "zlib uncompression failed");
  }
  output.Seek(0, cStream::kBegin);
  return true;
}
