#pragma once
// Marks a running instance of the program: an exclusive lock on a file named after the
// instance, in $XDG_RUNTIME_DIR or else the temporary folder. The lock ends with the object or
// the process, so a crashed instance leaves nothing behind.

#include <string>

class cSingleInstanceLock {
 public:
  cSingleInstanceLock() = default;
  ~cSingleInstanceLock();
  cSingleInstanceLock(const cSingleInstanceLock&) = delete;
  cSingleInstanceLock& operator=(const cSingleInstanceLock&) = delete;

  // False only when another process holds the lock of that name. When the lock file cannot be
  // opened the instance runs unguarded.
  bool Acquire(const std::string& name);

  static std::string LockPath(const std::string& name);

 private:
  int mFile = -1;
};
