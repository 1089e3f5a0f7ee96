#pragma once
// Waits for the mouse device's events between frames and latches button presses and movement,
// so that a click shorter than a frame still reaches the next frame.

#include <array>
#include <atomic>
#include <cstdint>

#include "platform/input/cMouseDevice.h"
#include "platform/system/cCriticalSection.h"
#include "platform/system/cEvent.h"
#include "source/core/cThread.h"

class cMouseThread : public cThread {
 public:
  static constexpr uint32_t kWaitMilliseconds = 200;

  // Registers its notification event with the device; readSignal is set after each read. Each
  // step waits at most waitMilliseconds for the device's event.
  cMouseThread(cEvent& readSignal, cMouseDevice& device, uint32_t waitMilliseconds = kWaitMilliseconds);
  ~cMouseThread() override;

  bool Step() override;
  // Wakes a step waiting for the device, so a stop never waits out the wait.
  void OnStop() override { mNotification.Set(); }

  // Set while the application is inactive; the thread then reads nothing.
  void SetPaused(bool paused) { mPaused = paused; }
  // Not paused (the application is active) and the pointer is over the window.
  bool IsCursorInside() const;

  // What the main thread takes for a frame: the buttons latched since the last frame and the
  // movement since then (x, y, wheel in device units).
  struct cFrame {
    std::array<bool, 4> buttons{};
    int32_t x = 0;
    int32_t y = 0;
    int32_t wheel = 0;
    // The thread had gathered wheel movement.
    bool threadWheel = false;
  };
  // Called on the main thread once a frame. Reads the device and takes the thread's gathered
  // movement; while the cursor is inside, clears the latched buttons and reads the device
  // again, so buttons still held are latched for the next frame.
  cFrame TakeFrame();

 private:
  // Reads the device and adds what it reports to the gathered movement and latched buttons.
  void ReadDevice();
  void LatchButtons(const cMouseState& state);

  cEvent& mReadSignal;
  cMouseDevice& mDevice;
  const uint32_t mWaitMilliseconds;
  cEvent mNotification{false, true};
  std::array<bool, 4> mLatched{};
  int32_t mGatheredX = 0;
  int32_t mGatheredY = 0;
  int32_t mGatheredWheel = 0;
  std::atomic<bool> mPaused{false};
  cCriticalSection mLock;
};
