/*
 * Tests the process-wide device-object list, driven through AddDeviceObject, RemoveDeviceObject
 * and the two notify calls. The add and remove calls return whether they changed the list, and
 * each notify calls every listed object in the order it entered. cRecordingObject appends "<name>
 * lost" or "<name> reset" to a log shared by the test, and removes itself when destroyed. Its
 * onLost hook lets a test change the list in the middle of a walk. The last test has loader
 * threads add and destroy cCountingObject instances while the main thread walks the list, and
 * checks that the resident object is called once for each walk.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "source/directx/cDeviceObject.h"

namespace {

// Records its calls into a shared log; an optional action runs inside OnLostDevice.
class cRecordingObject : public cDeviceObject {
 public:
  // The log is held by reference, so it must outlive the object; every test declares it before its
  // objects.
  cRecordingObject(std::string name, std::vector<std::string>& log) : mName(std::move(name)), mLog(log) {}
  // Removing on destruction keeps a freed object off the list. The result is ignored because the
  // object may never have been added.
  ~cRecordingObject() override { RemoveDeviceObject(this); }

  void OnLostDevice() override {
    mLog.push_back(mName + " lost");
    // The action runs after the log entry, so the log shows this call before anything the action
    // causes.
    if (onLost) onLost();
  }
  void OnResetDevice() override { mLog.push_back(mName + " reset"); }

  // Empty by default; a test sets it to nullptr again to stop the action for later walks.
  std::function<void()> onLost;

 private:
  std::string mName;
  std::vector<std::string>& mLog;
};

TEST(DeviceObjectTest, ListHoldsEachObjectOnceAndRemovesOnlyListedOnes) {
  std::vector<std::string> log;
  cRecordingObject object("a", log), stranger("b", log);
  EXPECT_TRUE(AddDeviceObject(&object));
  // A second add of the same pointer is refused and adds no duplicate, so the walk below logs "a
  // lost" only once.
  EXPECT_FALSE(AddDeviceObject(&object));
  EXPECT_FALSE(RemoveDeviceObject(&stranger));
  NotifyDeviceObjectsLost();
  EXPECT_EQ(log, std::vector<std::string>{"a lost"});
  EXPECT_TRUE(RemoveDeviceObject(&object));
  // Once removed, the object is no longer listed, so removing it again fails too.
  EXPECT_FALSE(RemoveDeviceObject(&object));
}

TEST(DeviceObjectTest, ObjectsAreToldInOrderOfEntryAndLeaveWhenDestroyed) {
  std::vector<std::string> log;
  cRecordingObject first("first", log);
  AddDeviceObject(&first);
  {
    cRecordingObject second("second", log);
    AddDeviceObject(&second);
    NotifyDeviceObjectsLost();
    NotifyDeviceObjectsReset();
  }
  // second was destroyed at the end of the block and left the list, so only first hears this
  // reset: five entries in all.
  NotifyDeviceObjectsReset();
  EXPECT_EQ(log, (std::vector<std::string>{"first lost", "second lost", "first reset", "second reset", "first reset"}));
}

// A callback that destroys a later object (or adds a new one) must not make the walk call a freed
// object, nor call the newcomer in the same round.
TEST(DeviceObjectTest, WalkSkipsObjectsACallbackRemovedAndCallsNoNewcomers) {
  std::vector<std::string> log;
  cRecordingObject first("first", log);
  auto doomed = std::make_unique<cRecordingObject>("doomed", log);
  cRecordingObject newcomer("newcomer", log);
  AddDeviceObject(&first);
  AddDeviceObject(doomed.get());
  // The lambda captures by reference. doomed.reset() runs doomed's destructor, which takes it off
  // the list while the walk is still on first.
  first.onLost = [&] {
    doomed.reset();
    AddDeviceObject(&newcomer);
  };
  // First round: only first is called. doomed was freed and is skipped, and newcomer, added during
  // the walk, waits for the next round.
  NotifyDeviceObjectsLost();
  first.onLost = nullptr;
  // Second round: first, then newcomer, which entered after it. That gives the three entries
  // checked below.
  NotifyDeviceObjectsLost();
  EXPECT_EQ(log, (std::vector<std::string>{"first lost", "first lost", "newcomer lost"}));
}

class cCountingObject : public cDeviceObject {
 public:
  ~cCountingObject() override { RemoveDeviceObject(this); }
  void OnLostDevice() override { ++calls; }
  void OnResetDevice() override { ++calls; }
  // Atomic because the walking thread increments it while the object belongs to a loader thread.
  std::atomic<int> calls{0};
};

// Loader threads make and destroy device objects while the main thread walks the list.
TEST(DeviceObjectListThreadTest, ObjectsComeAndGoOnOtherThreadsDuringWalks) {
  std::atomic<bool> stop{false};
  std::vector<std::thread> loaders;
  for (int thread = 0; thread < 3; ++thread) {
    loaders.emplace_back([&] {
      while (!stop) {
        // Each pass makes an object, lists it and destroys it at the end of the pass, so objects
        // keep entering and leaving the list during walks.
        cCountingObject object;
        AddDeviceObject(&object);
      }
    });
  }
  std::vector<std::string> log;
  cRecordingObject resident("resident", log);
  AddDeviceObject(&resident);
  for (int walk = 0; walk < 200; ++walk) {
    NotifyDeviceObjectsLost();
    NotifyDeviceObjectsReset();
  }
  stop = true;
  // The loaders are joined before the check, so no thread touches the list once the assertion
  // runs.
  for (std::thread& loader : loaders) loader.join();
  // 200 walks each call the resident twice (lost and reset), giving 400 entries; the loaders'
  // objects only bump their own counters.
  EXPECT_EQ(log.size(), 400u);
}

}  // namespace
