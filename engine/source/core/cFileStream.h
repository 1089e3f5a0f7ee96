#pragma once
// A stream over a file opened by UTF-8 path. A failed open (logged) leaves it without a file:
// it then reads and writes nothing and reports size 0.

#include <string>

#include "source/core/cStream.h"
#include "sources/win32/cFileHandle.h"

class cFileStream : public cStream {
 public:
  // Creation, access and share take cWin32File's open codes.
  cFileStream(const std::string& path, int creation, int access, int share);

  bool IsOpen() const { return mFile.IsOpen(); }
  // The system's descriptor of the file; -1 without one.
  int SystemHandle() const { return mFile.SystemHandle(); }

  uint32_t Size() override { return mFile.Size(); }
  // Ends the file at the size (0 truncates) and leaves the file pointer there.
  bool SetSize(uint32_t size) override { return mFile.SetEnd(size); }
  uint32_t Read(void* buffer, uint32_t count) override { return mFile.Read(buffer, count); }
  uint32_t Write(const void* buffer, uint32_t count) override { return mFile.Write(buffer, count); }
  uint32_t Seek(int32_t offset, int origin) override { return mFile.Seek(offset, origin); }

 private:
  cFileHandle mFile;
};
