#include "source/core/cThread.h"

#include <algorithm>

#include "platform/crash/cAlternateSignalStack.h"

// Never destroyed: a service deleted by the exit list, after every other static is gone, still
// unlists its thread.
std::vector<cThread*>& cThread::List() {
  static auto* threads = new std::vector<cThread*>;
  return *threads;
}

cThread::cThread() : mThread(&cThread::Routine, this) {
  std::vector<cThread*>& threads = List();
  if (std::find(threads.begin(), threads.end(), this) == threads.end()) threads.push_back(this);
}

cThread::~cThread() {
  std::vector<cThread*>& threads = List();
  threads.erase(std::remove(threads.begin(), threads.end(), this), threads.end());
  Stop();
}

void cThread::Resume() { mThread.Resume(); }

void cThread::Stop() {
  if (!RequestStop()) return;
  if (mThread.IsCurrent()) return;
  StopSteps();
}

void cThread::StopAllThreads() {
  for (cThread* thread : List()) {
    if (!thread->RequestStop() || thread->mThread.IsCurrent()) continue;
    thread->StopSteps();
  }
  List().clear();
}

bool cThread::RequestStop() {
  if (mStopped.exchange(true)) return false;
  mStopRequest.Set();
  return true;
}

// The stop flag is set; wake the worker (it may never have been resumed) and wait for its end.
void cThread::StopSteps() {
  OnStop();
  mThread.Resume();
  mThread.Join();
}

void cThread::Routine(void* self) {
  // The crash handler runs on it when this thread's stack overflows.
  const cAlternateSignalStack signalStack;
  auto* thread = static_cast<cThread*>(self);
  thread->mRunning = true;
  while (!thread->mStopped && thread->Step()) {
  }
  thread->mRunning = false;
  // OnExit may delete the object (on this thread or by handing it to another); nothing touches
  // it afterwards.
  thread->OnExit();
}
