/*
 * Opens a system file in the constructor and closes it in the destructor, but only when the open
 * succeeded.
 */
#include "sources/win32/cWin32File.h"

#include "platform/files/FileSystem.h"
#include "source/core/cLog.h"

cWin32File::cWin32File(const std::string& path, int creation, int access, int /*share*/) {
  int error = 0;
  mHandle = OpenSystemFile(path, creation, access, error);
  // Any negative result is normalised to kInvalidHandle.
  if (mHandle < 0) {
    mHandle = kInvalidHandle;
    LogAt(cLog::kError, "sources\\win32\\cWin32File", 22, "Could not open file: %s error: %x", path.c_str(),
          static_cast<unsigned>(error));
  }
}

cWin32File::~cWin32File() {
  if (IsValid()) CloseSystemFile(mHandle);
}
