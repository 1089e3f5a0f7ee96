/*
 * An empty handle means the open failed. Every operation passes the shared file's system
 * descriptor to a file function, and returns 0 or false when the handle is empty.
 */
#include "sources/win32/cFileHandle.h"

#include "platform/files/FileSystem.h"

cFileHandle::cFileHandle(const std::string& path, int creation, int access, int share) {
  auto* file = new cWin32File(path, creation, access, share);
  // An invalid file is deleted here because no shared reference took ownership of it.
  if (file->IsValid())
    mFile.Reset(file);
  else
    delete file;
}

uint32_t cFileHandle::Seek(int32_t offset, int origin) const {
  return mFile ? SeekSystemFile(mFile->Handle(), offset, origin) : 0;
}

bool cFileHandle::SetEnd(uint32_t position) const {
  return mFile && TruncateSystemFile(mFile->Handle(), position);
}

uint32_t cFileHandle::Read(void* buffer, uint32_t count) const {
  return mFile ? ReadSystemFile(mFile->Handle(), buffer, count) : 0;
}

uint32_t cFileHandle::Write(const void* buffer, uint32_t count) const {
  return mFile ? WriteSystemFile(mFile->Handle(), buffer, count) : 0;
}

uint32_t cFileHandle::Size() const { return mFile ? SystemFileSize(mFile->Handle()) : 0; }
