/*
 * Tests the worker thread base class. A thread joins a global list when constructed. Resume starts
 * a loop that calls Step until Step returns false or a stop is requested, and then OnExit runs.
 * Stop, StopAllThreads and the Stop in a derived destructor end the loop, with no second OnStop on
 * a repeat. A record kept outside each thread lets tests read counts after the object is gone, and
 * events make the main thread wait for the worker instead of sleeping.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/system/cEvent.h"
#include "source/core/cThread.h"

namespace {

// What a test thread did, kept outside the thread object so it can be read after deletion.
struct cRecord {
  // steps counts Step calls, and Step receives the incremented count.
  std::atomic<int> steps{0};
  std::atomic<int> stops{0};
  std::atomic<bool> exited{false};
  // Created unset and manual-reset, going by the flags' use in the event test, so once OnExit sets
  // it every later Wait passes.
  cEvent exitDone{false, false};
};

class cTestThread : public cThread {
 public:
  cTestThread(cRecord& record, std::function<bool(cTestThread&, int)> step) : mRecord(record), mStep(std::move(step)) {}
  // Stopping in the derived destructor ends the loop while Step and the callbacks can still reach
  // this object's members.
  ~cTestThread() override { Stop(); }

  // The pre-increment passes 1 to the first call.
  bool Step() override { return mStep(*this, ++mRecord.steps); }
  void OnStop() override { ++mRecord.stops; }
  void OnExit() override {
    mRecord.exited = true;
    mRecord.exitDone.Set();
  }

 private:
  cRecord& mRecord;
  std::function<bool(cTestThread&, int)> mStep;
};

bool StepOnce(cTestThread&, int) { return false; }
bool StepForever(cTestThread&, int) {
  std::this_thread::yield();
  return true;
}

}  // namespace

TEST(ThreadTest, StepReturningFalseRunsOnceThenOnExit) {
  cRecord record;
  cTestThread thread(record, StepOnce);
  // Construction alone appends the thread to the global list.
  EXPECT_EQ(cThread::Threads().back(), &thread);
  thread.Resume();
  // Waits on the event set by OnExit, which marks the end of the loop.
  record.exitDone.Wait();
  EXPECT_EQ(record.steps, 1);
  EXPECT_FALSE(thread.IsRunning());
}

TEST(ThreadTest, StopOnTheWorkerEndsTheLoopAtTheNextCheck) {
  cRecord record;
  cTestThread thread(record, [](cTestThread& self, int) {
    self.Stop();
    return true;
  });
  thread.Resume();
  record.exitDone.Wait();
  // The stop requested inside Step is seen before another Step, so exactly one step runs.
  EXPECT_EQ(record.steps, 1);
  thread.Stop();  // already stopped: nothing, OnStop never ran
  EXPECT_EQ(record.stops, 0);
}

TEST(ThreadTest, StopEndsARunningLoopAndASecondStopDoesNothing) {
  cRecord record;
  {
    cTestThread thread(record, StepForever);
    thread.Resume();
    while (record.steps < 3) std::this_thread::yield();
    thread.Stop();
    // Stop returns only after the loop has ended, so IsRunning is already false.
    EXPECT_FALSE(thread.IsRunning());
    thread.Stop();
    EXPECT_EQ(record.stops, 1);
  }
  // By the time the destructor returns, OnExit has run, and OnStop still counts one.
  EXPECT_TRUE(record.exited);
  EXPECT_EQ(record.stops, 1);
}

TEST(ThreadTest, StopOnANeverResumedThreadSkipsStepAndDeletingAtOnceIsSafe) {
  cRecord record;
  auto* thread = new cTestThread(record, StepForever);
  // Stop on a thread that never ran still calls OnStop, and OnExit has run after deletion, yet
  // Step never did.
  thread->Stop();
  delete thread;
  EXPECT_EQ(record.steps, 0);
  EXPECT_TRUE(record.exited);
  EXPECT_EQ(record.stops, 1);

  // Deleted without a Stop and without ever running.
  cRecord unused;
  // The destructor's Stop alone must bring OnExit for a thread that was never resumed.
  delete new cTestThread(unused, StepForever);
  EXPECT_EQ(unused.steps, 0);
  EXPECT_TRUE(unused.exited);
}

TEST(ThreadTest, StopAllThreadsStopsEachInListOrderAndEmptiesTheList) {
  std::vector<int> order;
  std::mutex orderLock;
  class cOrderedThread : public cThread {
   public:
    cOrderedThread(int index, std::vector<int>& order, std::mutex& lock) : mIndex(index), mOrder(order), mLock(lock) {}
    bool Step() override {
      std::this_thread::yield();
      return true;
    }
    void OnStop() override {
      // The lock serialises the pushes in case OnStop runs on different threads.
      std::lock_guard guard(mLock);
      mOrder.push_back(mIndex);
    }

   private:
    int mIndex;
    std::vector<int>& mOrder;
    std::mutex& mLock;
  };
  std::vector<cOrderedThread*> threads;
  for (int i = 0; i < 3; ++i) threads.push_back(new cOrderedThread(i, order, orderLock));
  // Thread 1 is left unresumed to show that StopAllThreads stops it too, in its list position.
  threads[0]->Resume();
  threads[2]->Resume();

  cThread::StopAllThreads();
  EXPECT_TRUE(cThread::Threads().empty());
  for (cOrderedThread* thread : threads) EXPECT_FALSE(thread->IsRunning());
  // Raw pointers, because StopAllThreads has already emptied the list; deletion is left to the
  // test.
  for (cOrderedThread* thread : threads) delete thread;  // already stopped: no second OnStop
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(ThreadTest, ThreadPostingItsOwnDeletionIsDeletedSafelyByTheMainThread) {
  // As a loader does: OnExit hands the object to the main thread, which deletes it.
  class cPostingThread : public cThread {
   public:
    explicit cPostingThread(std::function<void(cPostingThread*)> post) : mPost(std::move(post)) {}
    bool Step() override { return false; }
    // Runs on the worker, and the main thread may delete the object as soon as the event is set.
    void OnExit() override { mPost(this); }

   private:
    std::function<void(cPostingThread*)> mPost;
  };
  std::mutex lock;
  cPostingThread* posted = nullptr;
  cEvent postedEvent(false, true);
  auto* thread = new cPostingThread([&](cPostingThread* self) {
    {
      std::lock_guard guard(lock);
      // posted is written on the worker and read on the main thread, hence the lock on both sides.
      posted = self;
    }
    postedEvent.Set();
  });
  thread->Resume();
  ASSERT_TRUE(postedEvent.Wait());
  std::lock_guard guard(lock);
  EXPECT_EQ(posted, thread);
  delete posted;
}

TEST(ThreadTest, AStopEndsAStepWaitingForItWithoutWaitingOutThePeriod) {
  // The step waits far longer than the test may take: only the stop can end the wait.
  constexpr uint32_t kLongWait = 60'000;
  class cWaitingThread : public cThread {
   public:
    explicit cWaitingThread(bool stopsItself) : mStopsItself(stopsItself) {}
    ~cWaitingThread() override { Stop(); }
    bool Step() override {
      // A zero timeout only polls; no stop has been requested yet, so this must be false.
      stoppedBeforeWaiting = WaitForStopRequest(0);
      if (mStopsItself) Stop();
      waiting.Set();
      // Blocks for up to 60 seconds unless a stop request wakes it, in which case it returns true
      // early.
      stoppedWhileWaiting = WaitForStopRequest(kLongWait);
      ++steps;
      return true;
    }
    void OnExit() override { exited.Set(); }

    // Starts true, and stoppedWhileWaiting starts false, so the test sees each flag actually
    // written by Step.
    std::atomic<bool> stoppedBeforeWaiting{true};
    std::atomic<bool> stoppedWhileWaiting{false};
    std::atomic<int> steps{0};
    cEvent waiting{false, false};
    cEvent exited{false, false};

   private:
    bool mStopsItself;
  };
  struct Case {
    const char* name;
    bool stopsItself;
    std::function<void(cWaitingThread&)> stop;
  };
  const Case cases[] = {
      {"Stop from another thread", false, [](cWaitingThread& thread) { thread.Stop(); }},
      {"StopAllThreads", false, [](cWaitingThread&) { cThread::StopAllThreads(); }},
      {"Stop on the worker before its wait", true, [](cWaitingThread& thread) { thread.Stop(); }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cWaitingThread thread(test.stopsItself);
    thread.Resume();
    // Ensures the step has made its first check before the stop, so the stop lands just before or
    // during the long wait.
    thread.waiting.Wait();
    test.stop(thread);
    // A stop on the worker itself does not wait for the end; the test does.
    thread.exited.Wait();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_FALSE(thread.stoppedBeforeWaiting);
    EXPECT_TRUE(thread.stoppedWhileWaiting);
    // One step only: after the stop, the loop does not call Step again.
    EXPECT_EQ(thread.steps, 1);
  }
}

TEST(EventThreadTest, AutoResetLetsOneWaiterThroughAndManualResetStaysSignalled) {
  cEvent autoReset(false, true);
  // A 1 ms timeout on an unset event fails.
  EXPECT_FALSE(autoReset.Wait(1));
  autoReset.Set();
  EXPECT_TRUE(autoReset.Wait(0));
  // The successful wait reset the event, so the next one fails.
  EXPECT_FALSE(autoReset.Wait(0));

  cEvent manual(true, false);
  EXPECT_TRUE(manual.Wait(0));
  EXPECT_TRUE(manual.Wait(0));
  manual.Reset();
  EXPECT_FALSE(manual.Wait(0));

  cEvent wake(false, true);
  std::atomic<bool> woken{false};
  // Whether Set comes before or after the waiter blocks, the auto-reset event keeps the signal
  // until one wait takes it, so the thread always wakes.
  std::thread waiter([&] { woken = wake.Wait(); });
  wake.Set();
  waiter.join();
  EXPECT_TRUE(woken);
}
