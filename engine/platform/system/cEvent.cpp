/*
 * Keeps a flag under a mutex, with one condition variable that Set notifies and Wait sleeps on.
 */
#include "platform/system/cEvent.h"

#include <chrono>

cEvent::cEvent(bool initiallySignalled, bool autoReset, const char* /*name*/)
    : mSignalled(initiallySignalled), mAutoReset(autoReset) {}

void cEvent::Set() {
  std::lock_guard lock(mMutex);
  mSignalled = true;
  // An auto-reset event wakes only one waiter, because only one may pass before the flag clears.
  if (mAutoReset)
    mSignal.notify_one();
  else
    mSignal.notify_all();
}

void cEvent::Reset() {
  std::lock_guard lock(mMutex);
  mSignalled = false;
}

bool cEvent::Wait(uint32_t timeoutMilliseconds) {
  std::unique_lock lock(mMutex);
  const auto signalled = [this] { return mSignalled; };
  if (timeoutMilliseconds == kInfinite)
    mSignal.wait(lock, signalled);
  else if (!mSignal.wait_for(lock, std::chrono::milliseconds(timeoutMilliseconds), signalled))
    return false;
  // Cleared under the same lock, so the next waiter finds it clear.
  if (mAutoReset) mSignalled = false;
  return true;
}
