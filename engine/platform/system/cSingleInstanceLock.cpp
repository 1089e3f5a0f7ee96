/*
 * Guards a single instance with an exclusive flock; mFile keeps the descriptor, and with it the
 * lock, until destruction.
 */
#include "platform/system/cSingleInstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

cSingleInstanceLock::~cSingleInstanceLock() {
  if (mFile >= 0) close(mFile);
}

std::string cSingleInstanceLock::LockPath(const std::string& name) {
  const char* runtimeFolder = std::getenv("XDG_RUNTIME_DIR");
  std::error_code error;
  const std::filesystem::path folder = (runtimeFolder && *runtimeFolder)
                                           ? std::filesystem::path(runtimeFolder)
                                           : std::filesystem::temp_directory_path(error);
  return (folder / name).string();
}

bool cSingleInstanceLock::Acquire(const std::string& name) {
  if (mFile >= 0) return true;
  const int file = open(LockPath(name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (file < 0) return true;
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close, which may change it; any other locking failure lets the instance
    // run.
    const bool heldElsewhere = errno == EWOULDBLOCK;
    close(file);
    return !heldElsewhere;
  }
  mFile = file;
  return true;
}
