#pragma once
// The input system over SDL: starts SDL's event part (and its joystick part when joysticks are
// counted) and makes the SDL devices.

#include "platform/input/cInputSystem.h"

class cSdlInputSystem : public cInputSystem {
 public:
  cSdlInputSystem() = default;
  // Destroy the devices first: they need the parts this stops.
  ~cSdlInputSystem() override;
  cSdlInputSystem(const cSdlInputSystem&) = delete;
  cSdlInputSystem& operator=(const cSdlInputSystem&) = delete;

  bool Start() override;
  std::unique_ptr<cKeyboardDevice> CreateKeyboard() override;
  std::unique_ptr<cMouseDevice> CreateMouse() override;
  int CountJoysticks() override;
  std::unique_ptr<cJoystickDevice> CreateJoystick(int index) override;

 private:
  bool mEventsStarted = false;
  bool mJoysticksStarted = false;
};
