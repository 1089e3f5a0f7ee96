#pragma once
// A recursive lock with the semantics of a Win32 critical section: the owning thread may
// enter again, and must leave as often as it entered.

#include <mutex>

class cCriticalSection {
 public:
  void Enter() { mMutex.lock(); }
  bool TryEnter() { return mMutex.try_lock(); }
  void Leave() { mMutex.unlock(); }

  // BasicLockable, so std::lock_guard and std::unique_lock work with it.
  void lock() { Enter(); }
  bool try_lock() { return TryEnter(); }
  void unlock() { Leave(); }

 private:
  std::recursive_mutex mMutex;
};

using cAutoLock = std::lock_guard<cCriticalSection>;
