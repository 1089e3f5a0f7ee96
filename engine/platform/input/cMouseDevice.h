#pragma once
// The mouse as a buffered device: movement and buttons since the last read, and an event it
// signals whenever its state changes.

#include <array>
#include <cstdint>

#include "platform/input/cInputDevice.h"

class cEvent;

// Movement in device units since the last read (the wheel in steps of 120); buttons 0 left,
// 1 right, 2 middle, 3 the first extra button, 0x80 when down.
struct cMouseState {
  int32_t x = 0;
  int32_t y = 0;
  int32_t wheel = 0;
  std::array<uint8_t, 4> buttons{};
};

class cMouseDevice : public cInputDevice {
 public:
  static constexpr int32_t kWheelStep = 120;

  // Takes the movement since the last read; a button reads down when it is down now or went
  // down since the last read, so a click shorter than the time between reads is not lost.
  // A failed read gives no movement and no button.
  virtual bool Read(cMouseState& state) = 0;
  // The event to signal on every change (null: none). Safe from any thread.
  virtual void SetNotification(cEvent* notification) = 0;
  // Whether the pointer is over the application's window. Safe from any thread.
  virtual bool IsCursorInside() const = 0;
};
