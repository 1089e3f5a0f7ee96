#pragma once
// A system event: signalled or clear, woken waiters with an optional timeout. An auto-reset
// event lets one waiter through per Set and clears itself; a manual-reset one stays signalled
// until Reset. Events are private to the process, so the name is accepted and ignored.

#include <condition_variable>
#include <cstdint>
#include <mutex>

class cEvent {
 public:
  static constexpr uint32_t kInfinite = 0xFFFFFFFFu;

  cEvent(bool initiallySignalled, bool autoReset, const char* name = nullptr);

  void Set();
  void Reset();
  // True when the event was signalled within the timeout (milliseconds, or kInfinite).
  bool Wait(uint32_t timeoutMilliseconds = kInfinite);

 private:
  std::mutex mMutex;
  std::condition_variable mSignal;
  bool mSignalled;
  const bool mAutoReset;
};
