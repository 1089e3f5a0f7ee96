#pragma once
// A shared open file: copies of the handle share one cWin32File, closed when the last copy goes.
// Empty when the open failed; every operation on an empty handle transfers nothing.

#include <cstdint>
#include <string>

#include "source/core/cSharedRef.h"
#include "sources/win32/cWin32File.h"

class cFileHandle {
 public:
  cFileHandle() = default;
  cFileHandle(const std::string& path, int creation, int access, int share);

  bool IsOpen() const { return static_cast<bool>(mFile); }
  // Origin 0 begin, 1 current, anything else end; the new position (0 without a file).
  uint32_t Seek(int32_t offset, int origin) const;
  // Ends the file at the position and leaves the file pointer there.
  bool SetEnd(uint32_t position) const;
  uint32_t Read(void* buffer, uint32_t count) const;
  uint32_t Write(const void* buffer, uint32_t count) const;
  uint32_t Size() const;
  // The system's descriptor of the file; -1 without one.
  int SystemHandle() const { return mFile ? mFile->Handle() : cWin32File::kInvalidHandle; }

 private:
  cSharedRef<cWin32File> mFile;
};
