/*
 * Runs the OpenAL back end. The constructor opens the device and has the context, the listener and
 * the slot pool made, on a helper thread when one can be created. AcquireSlot blocks on
 * mContextMade until that is done, then lends slots under mSlotLock, and ReleaseSlot takes them
 * back. The destructor stops the sound thread and joins the helper before freeing the slots, the
 * context and the device, in that order.
 */
#include "source/openal/cSoundImpl.h"

#include <AL/al.h>

#include "source/core/cLog.h"
#include "source/openal/cOpenAlVoice.h"

namespace {

void CheckAlcError(ALCdevice* device) {
  const ALCenum error = alcGetError(device);
  if (error != ALC_NO_ERROR) {
    LogAt(cLog::kError, "library\\sound\\include\\openal/cOpenAlSound", 41, "OpenALC error: %s\n",
          alcGetString(device, error));
  }
}

// Held from Prepare to TakePrepared.
std::unique_ptr<cSoundImpl>& Prepared() {
  static std::unique_ptr<cSoundImpl> prepared;
  return prepared;
}

}  // namespace

cSoundImpl::cSoundImpl(const char* deviceName, uint32_t stepMilliseconds) : mStepMilliseconds(stepMilliseconds) {
  mDevice = alcOpenDevice(deviceName);
  mDeviceReady = mDevice != nullptr;
  if (!mDeviceReady) {
    LogAt(cLog::kError, "source\\openal\\cOpenAlSound", 46, "cSoundImpl: Error!! Unable Initialize sound device!");
  }
  // StartContext is called even without a device, so mContextMade is still set and AcquireSlot
  // cannot wait forever.
  StartContext();
}

void cSoundImpl::Prepare() {
  // Made before the holder, the thread list outlives a back end that no manager took.
  std::unique_ptr<cSoundImpl> made = std::make_unique<cSoundImpl>();
  Prepared() = std::move(made);
}

std::unique_ptr<cSoundImpl> cSoundImpl::TakePrepared() {
  std::unique_ptr<cSoundImpl> prepared = std::move(Prepared());
  // A second call, after the prepared back end was taken, makes a fresh one.
  return prepared != nullptr ? std::move(prepared) : std::make_unique<cSoundImpl>();
}

cSoundImpl::~cSoundImpl() {
  Stop();
  if (mContextMaker) mContextMaker->Join();
  // The slots go before the context, since their destructors delete OpenAL sources and buffers
  // through it.
  mFreeSlots.clear();
  alcMakeContextCurrent(nullptr);
  if (mContext != nullptr) alcDestroyContext(mContext);
  if (mDevice != nullptr) alcCloseDevice(mDevice);
}

// Without a device nothing is slow: the failures are logged at once, in order.
void cSoundImpl::StartContext() {
  if (mDeviceReady) {
    mContextMaker = std::make_unique<cSystemThread>(&cSoundImpl::MakeContextRoutine, this);
    if (mContextMaker->IsCreated()) {
      mContextMaker->Resume();
      return;
    }
  }
  // This is reached without a device, or when the helper thread was not created; the context is
  // then made on this thread.
  MakeContext();
}

void cSoundImpl::MakeContextRoutine(void* self) { static_cast<cSoundImpl*>(self)->MakeContext(); }

void cSoundImpl::MakeContext() {
  mContext = alcCreateContext(mDevice, nullptr);
  CheckAlcError(mDevice);
  alcMakeContextCurrent(mContext);
  CheckAlcError(mDevice);
  SetUpListener();
  {
    cAutoLock lock(mSlotLock);
    // The slots are made after the context is current, since each constructor generates a source
    // and buffers.
    for (int index = 0; index < kSlotCount; ++index) mFreeSlots.push_back(std::make_unique<cSourceSlot>());
  }
  // Set last, so that a waiting AcquireSlot finds the slots already in the pool.
  mContextMade.Set();
}

void cSoundImpl::SetUpListener() {
  const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
  alListenerf(AL_GAIN, 1.0f);
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListener3f(AL_VELOCITY, 0.0f, 0.0f, 0.0f);
  alListenerfv(AL_ORIENTATION, orientation);
}

bool cSoundImpl::Step() {
  RunStep();
  return !WaitForStopRequest(mStepMilliseconds);
}

std::unique_ptr<cVoiceOutput> cSoundImpl::CreateVoice(cSoundDecoder& decoder) {
  return std::make_unique<cOpenAlVoice>(*this, decoder);
}

std::unique_ptr<cSourceSlot> cSoundImpl::AcquireSlot(const cWaveFormat& format) {
  mContextMade.Wait();
  std::unique_ptr<cSourceSlot> slot;
  {
    cAutoLock lock(mSlotLock);
    if (!mDeviceReady || mFreeSlots.empty()) return nullptr;
    slot = std::move(mFreeSlots.back());
    mFreeSlots.pop_back();
  }
  // The slot is set up outside the lock, since it now belongs to the caller alone.
  slot->Prepare(format);
  return slot;
}

void cSoundImpl::ReleaseSlot(std::unique_ptr<cSourceSlot> slot) {
  cAutoLock lock(mSlotLock);
  mFreeSlots.push_back(std::move(slot));
}
