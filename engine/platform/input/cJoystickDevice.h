#pragma once
// A game controller as a device: two axes scaled to a range with a dead zone, and buttons.

#include <array>
#include <cstdint>

#include "platform/input/cInputDevice.h"

struct cJoystickState {
  int32_t x = 0;
  int32_t y = 0;
  // 0x80 when down.
  std::array<uint8_t, 32> buttons{};
};

class cJoystickDevice : public cInputDevice {
 public:
  // The axes read from minimum to maximum; within the dead zone (in ten-thousandths of the half
  // range) around the centre they read the middle value.
  virtual void SetAxes(int32_t minimum, int32_t maximum, uint32_t deadZone) = 0;
  // Refreshes the device's state; false when the device is lost.
  virtual bool Poll() = 0;
  // A failed read gives centred axes and no button.
  virtual bool Read(cJoystickState& state) = 0;
};
