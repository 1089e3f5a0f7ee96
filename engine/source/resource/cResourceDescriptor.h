#pragma once
// Where a resource's bytes come from: a held stream (an archive entry's window), a loose file's
// path, or the resource list file that defines the resource.

#include <cstdint>
#include <string>

#include "source/core/cMemoryStream.h"
#include "source/core/cSharedRef.h"
#include "source/core/cStream.h"

class cResourceDescriptor {
 public:
  cResourceDescriptor() = default;
  explicit cResourceDescriptor(std::string path, std::string method = {}, bool fromList = false)
      : path(std::move(path)), method(std::move(method)), fromList(fromList) {}

  // The raw bytes, restored through the archiver method, in the memory stream (emptied first),
  // rewound to 0. False (and the stream empty) when there is neither a stream nor a path, when
  // the file does not open, or when the method is unknown or the stored bytes are damaged.
  bool GetData(cMemoryStream& data);
  // A readable stream over the bytes without copying them. A file is opened on first use and
  // held; a file that failed to open is held and returned all the same (it reads nothing).
  cStream* GetStream();
  // The stored size in bytes.
  uint32_t Size();

  // Holds the stream with a new count of 1, releasing the one held before (null empties).
  void SetStream(cStream* stream) { mStream.Reset(stream); }
  void ReleaseStream() { mStream.Release(); }
  bool HasStream() const { return static_cast<bool>(mStream); }

  // The absolute path of the loose file or of the resource list file; empty for archive entries.
  std::string path;
  // The archiver method of an archive entry ("" stored); empty otherwise.
  std::string method;
  // Set when an element of a resource list file defines the resource.
  bool fromList = false;

 private:
  // Copies of a descriptor share the stream.
  cSharedRef<cStream> mStream;
};
