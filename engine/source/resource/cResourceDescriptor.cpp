/*
 * Gets a resource's bytes from its stream, decompressing them by method, or else from the file at
 * path.
 */
#include "source/resource/cResourceDescriptor.h"

#include <memory>

#include "source/Archiver/cArchiver.h"
#include "source/core/cFileStream.h"
#include "sources/win32/cWin32File.h"

namespace {

cFileStream* OpenForReading(const std::string& path) {
  return new cFileStream(path, cWin32File::kOpenExisting, cWin32File::kAccessRead, cWin32File::kShareRead);
}

}  // namespace

bool cResourceDescriptor::GetData(cMemoryStream& data) {
  // The data is emptied first, so every failure leaves no bytes behind.
  data.SetSize(0);
  if (mStream) {
    if (!GetArchiver()->DecompressInto(*mStream, data, method)) return false;
  } else {
    if (path.empty()) return false;
    std::unique_ptr<cFileStream> file(OpenForReading(path));
    if (!file->IsOpen()) return false;
    data.CopyFrom(*file, cStream::kWholeStream);
  }
  data.Seek(0, cStream::kBegin);
  return true;
}

cStream* cResourceDescriptor::GetStream() {
  // The opened file is kept, so later GetData calls decompress from it.
  if (!mStream && !path.empty()) mStream.Reset(OpenForReading(path));
  return mStream.Get();
}

uint32_t cResourceDescriptor::Size() {
  if (mStream) return mStream->Size();
  if (path.empty()) return 0;
  // Without a stream, the file is opened just to measure it and is closed again.
  return std::unique_ptr<cFileStream>(OpenForReading(path))->Size();
}
