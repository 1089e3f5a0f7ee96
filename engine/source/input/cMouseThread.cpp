#include "source/input/cMouseThread.h"

#include "source/input/DeviceRead.h"

cMouseThread::cMouseThread(cEvent& readSignal, cMouseDevice& device, uint32_t waitMilliseconds)
    : mReadSignal(readSignal), mDevice(device), mWaitMilliseconds(waitMilliseconds) {
  mDevice.SetNotification(&mNotification);
}

cMouseThread::~cMouseThread() {
  // Stopped here, while OnStop still reaches this class.
  Stop();
  mDevice.SetNotification(nullptr);
}

bool cMouseThread::IsCursorInside() const { return !mPaused && mDevice.IsCursorInside(); }

bool cMouseThread::Step() {
  if (!mNotification.Wait(mWaitMilliseconds)) return true;
  if (mPaused) return true;
  {
    cAutoLock lock(mLock);
    if (IsCursorInside()) ReadDevice();
  }
  mReadSignal.Set();
  return true;
}

cMouseThread::cFrame cMouseThread::TakeFrame() {
  cAutoLock lock(mLock);
  cMouseState device;
  ReadReacquiring(mDevice, [&] { return mDevice.Read(device); });
  const bool inside = IsCursorInside();
  // The device hands a press to whoever reads first; one the thread has not woken for yet
  // counts as latched.
  if (inside) LatchButtons(device);

  cFrame frame;
  frame.buttons = mLatched;
  // Gathered movement is taken once, whether or not the cursor is still inside.
  frame.x = device.x + mGatheredX;
  frame.y = device.y + mGatheredY;
  frame.wheel = device.wheel + mGatheredWheel;
  frame.threadWheel = mGatheredWheel != 0;
  mGatheredX = 0;
  mGatheredY = 0;
  mGatheredWheel = 0;

  if (inside) {
    mLatched = {};
    ReadDevice();
  }
  return frame;
}

void cMouseThread::ReadDevice() {
  cMouseState state;
  if (!ReadReacquiring(mDevice, [&] { return mDevice.Read(state); })) return;
  mGatheredX += state.x;
  mGatheredY += state.y;
  mGatheredWheel += state.wheel;
  LatchButtons(state);
}

void cMouseThread::LatchButtons(const cMouseState& state) {
  for (size_t button = 0; button < mLatched.size(); ++button) {
    if (state.buttons[button] != 0) mLatched[button] = true;
  }
}
