#pragma once
// A system thread created suspended: its routine waits at a start gate until Resume opens it.
// The owner joins it; an owner destroyed on the thread itself lets the thread finish on its own.

#include <pthread.h>

#include "platform/system/cEvent.h"

class cSystemThread {
 public:
  using Routine = void (*)(void* parameter);

  // When the system cannot make a thread, IsCreated is false and the routine never runs.
  cSystemThread(Routine routine, void* parameter);
  // Opens the gate and joins, or detaches when called on the thread itself.
  ~cSystemThread();
  cSystemThread(const cSystemThread&) = delete;
  cSystemThread& operator=(const cSystemThread&) = delete;

  bool IsCreated() const { return mCreated; }
  void Resume() { mGate.Set(); }
  // Waits until the routine has returned; nothing on the thread itself or once joined.
  void Join();
  bool IsCurrent() const;

 private:
  static void* Start(void* self);

  Routine mRoutine;
  void* mParameter;
  cEvent mGate{false, false};
  pthread_t mThread{};
  bool mCreated = false;
  bool mJoined = false;
};
