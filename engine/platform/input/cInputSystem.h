#pragma once
// The input system the devices come from: the keyboard, the mouse and the attached joysticks.

#include <memory>

#include "platform/input/cJoystickDevice.h"
#include "platform/input/cKeyboardDevice.h"
#include "platform/input/cMouseDevice.h"

class cInputSystem {
 public:
  virtual ~cInputSystem() = default;
  // False when the system cannot be used; no device can be made then.
  virtual bool Start() = 0;
  // Null when the device cannot be made.
  virtual std::unique_ptr<cKeyboardDevice> CreateKeyboard() = 0;
  virtual std::unique_ptr<cMouseDevice> CreateMouse() = 0;
  virtual int CountJoysticks() = 0;
  // The joystick at that index of the attached ones; null when it cannot be opened.
  virtual std::unique_ptr<cJoystickDevice> CreateJoystick(int index) = 0;
};
