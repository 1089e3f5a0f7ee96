#pragma once
// A worker thread: a subclass supplies Step, which runs again and again until it returns false
// or a stop is requested. Created suspended and listed process-wide so the main loop can stop
// every thread at its end. The list is changed on the main thread only and takes no lock.
// Delete a thread object once it is stopped (Stop, StopAllThreads, or a Stop in the subclass's
// own destructor), or from the hand-over its OnExit makes: the worker calls into the object
// until OnExit returns.

#include <atomic>
#include <vector>

#include "platform/system/cSystemThread.h"

class cThread {
 public:
  cThread();
  // Unlists the thread and stops it (on the worker itself it only requests the stop).
  virtual ~cThread();
  cThread(const cThread&) = delete;
  cThread& operator=(const cThread&) = delete;

  // Called by the stopping thread just before it wakes and waits for the worker.
  virtual void OnStop() {}
  // Called on the worker after its step loop has ended.
  virtual void OnExit() {}
  // One unit of work; false ends the thread.
  virtual bool Step() = 0;

  void Resume();
  // Requests the stop and waits until the worker's routine has ended, OnExit included, so the
  // object may be deleted right after. OnExit must therefore not wait for a lock the stopping
  // thread holds. Does nothing the second time; on the worker it only requests.
  void Stop();
  bool IsRunning() const { return mRunning; }

  // Stops every listed thread in list order, then empties the list.
  static void StopAllThreads();
  static const std::vector<cThread*>& Threads() { return List(); }

 private:
  static std::vector<cThread*>& List();
  static void Routine(void* self);
  void StopSteps();

  std::atomic<bool> mStopped{false};
  std::atomic<bool> mRunning{false};
  cSystemThread mThread;
};
