#pragma once
// A worker thread: a subclass supplies Step, which runs again and again until it returns false
// or a stop is requested. Created suspended and listed process-wide so the main loop can stop
// every thread at its end. The list is changed on the main thread only and takes no lock.
// Delete a thread object once it is stopped (Stop, StopAllThreads, or a Stop in the subclass's
// own destructor), or from the hand-over its OnExit makes: the worker calls into the object
// until OnExit returns.
// A step that waits between units of work waits through WaitForStopRequest (or on an event its
// OnStop sets), so that a stop never waits out the period.

#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/system/cEvent.h"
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

 protected:
  // For a step: waits up to the given time (milliseconds), ended early by a stop request from
  // any thread. True when a stop has been requested.
  bool WaitForStopRequest(uint32_t milliseconds) { return mStopRequest.Wait(milliseconds); }

 private:
  static std::vector<cThread*>& List();
  static void Routine(void* self);
  // Sets the stop flag and wakes a waiting step; false when the stop was requested before.
  bool RequestStop();
  void StopSteps();

  std::atomic<bool> mStopped{false};
  std::atomic<bool> mRunning{false};
  // Manual-reset: stays set once requested, so every later wait returns at once.
  cEvent mStopRequest{false, false};
  cSystemThread mThread;
};
