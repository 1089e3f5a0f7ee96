#pragma once
// The OpenAL back end: the device and its context, the pool of sixteen source slots, and the
// sound thread that steps every voice about every 200 ms under the back-end lock.

#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/system/cCriticalSection.h"
#include "platform/system/cEvent.h"
#include "platform/system/cSystemThread.h"
#include "source/core/cDelegate.h"
#include "source/core/cThread.h"
#include "source/openal/cSourceSlot.h"
#include "source/sound/cWaveFormat.h"

class cSoundImpl : public cThread {
 public:
  static constexpr int kSlotCount = 16;
  static constexpr int kStepSleepMilliseconds = 200;

  // Invoked with the back end by every step of the sound thread.
  using UpdateDelegate = cDelegateRef<cSoundImpl*>;

  // Opens the named device, or the default one when there is no name (the engine always opens
  // the default). Without a device the back end runs on and hands out no slots. The context,
  // the listener and the slots are made on a thread of their own, since OpenAL takes a while
  // to set up a context; the first slot asked for waits for them. The sound thread starts
  // suspended and, once resumed, steps every stepMilliseconds until stopped.
  explicit cSoundImpl(const char* deviceName = nullptr, uint32_t stepMilliseconds = kStepSleepMilliseconds);
  // Stops the thread, waits for the context, then frees the slots, the context and the device.
  ~cSoundImpl() override;

  // Steps the voices, then waits out the step period; a stop ends the wait at once.
  bool Step() override;

  // Guards the update delegate's call; the sound manager changes its voice lists under it.
  cCriticalSection& Lock() { return mBackEndLock; }
  void SetUpdateDelegate(const UpdateDelegate& update);
  bool IsDeviceReady() const { return mDeviceReady; }

  // A free slot set up for the format, or none when there is no device or every slot is taken.
  // Waits until the context is made.
  std::unique_ptr<cSourceSlot> AcquireSlot(const cWaveFormat& format);
  void ReleaseSlot(std::unique_ptr<cSourceSlot> slot);

 private:
  static void MakeContextRoutine(void* self);
  void StartContext();
  void MakeContext();
  void SetUpListener();

  const uint32_t mStepMilliseconds;
  UpdateDelegate mUpdate;
  bool mDeviceReady = false;
  ALCdevice* mDevice = nullptr;
  ALCcontext* mContext = nullptr;
  cCriticalSection mBackEndLock;
  cCriticalSection mSlotLock;
  std::vector<std::unique_ptr<cSourceSlot>> mFreeSlots;
  // Set once the context, the listener and the slots are made.
  cEvent mContextMade{false, false};
  // Makes them when there is a device; joined before they are freed.
  std::unique_ptr<cSystemThread> mContextMaker;
};
