#pragma once
// The OpenAL back end, the sound manager's output in play: the device and its context, the pool of
// sixteen source slots lent to the voices' streams (cOpenAlVoice), and the sound thread that
// steps every voice about every 200 ms under the output's lock.

#include <AL/alc.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/system/cCriticalSection.h"
#include "platform/system/cEvent.h"
#include "platform/system/cSystemThread.h"
#include "source/core/cThread.h"
#include "source/openal/cSourceSlot.h"
#include "source/sound/cSoundOutput.h"
#include "source/sound/cWaveFormat.h"

class cSoundImpl : public cThread, public cSoundOutput {
 public:
  static constexpr int kSlotCount = kChannelCount;
  static constexpr int kStepSleepMilliseconds = 200;

  // Opens the named device, or the default one when there is no name (the engine always opens
  // the default). Without a device the back end runs on and hands out no slots. The context,
  // the listener and the slots are made on a thread of their own, since OpenAL takes a while
  // to set up a context; the first slot asked for waits for them. The sound thread starts
  // suspended and, once resumed, steps every stepMilliseconds until stopped.
  explicit cSoundImpl(const char* deviceName = nullptr, uint32_t stepMilliseconds = kStepSleepMilliseconds);
  // Stops the thread, waits for the context, then frees the slots, the context and the device.
  ~cSoundImpl() override;

  // Opens the default device now, so that its context is being made while the program starts its
  // other services: the sound manager made later takes this back end. Main thread.
  static void Prepare();
  // The back end Prepare made, or a new one on the default device.
  static std::unique_ptr<cSoundImpl> TakePrepared();

  // Steps the voices, then waits out the step period; a stop ends the wait at once.
  bool Step() override;

  std::unique_ptr<cVoiceOutput> CreateVoice(cSoundDecoder& decoder) override;
  void StartStepping() override { Resume(); }
  void StopStepping() override { Stop(); }
  // Waits for a step the sound thread is running.
  void StepFrame() override { cAutoLock lock(Lock()); }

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
  bool mDeviceReady = false;
  ALCdevice* mDevice = nullptr;
  ALCcontext* mContext = nullptr;
  cCriticalSection mSlotLock;
  std::vector<std::unique_ptr<cSourceSlot>> mFreeSlots;
  // Set once the context, the listener and the slots are made.
  cEvent mContextMade{false, false};
  // Makes them when there is a device; joined before they are freed.
  std::unique_ptr<cSystemThread> mContextMaker;
};
