#pragma once
// A game controller over SDL's joystick interface: the first two axes and up to 32 buttons.

#include "platform/input/cJoystickDevice.h"

struct _SDL_Joystick;

class cSdlJoystick : public cJoystickDevice {
 public:
  // Takes ownership of an opened joystick.
  explicit cSdlJoystick(_SDL_Joystick* joystick) : mJoystick(joystick) {}
  ~cSdlJoystick() override;
  cSdlJoystick(const cSdlJoystick&) = delete;
  cSdlJoystick& operator=(const cSdlJoystick&) = delete;

  bool Acquire() override;
  void SetAxes(int32_t minimum, int32_t maximum, uint32_t deadZone) override;
  bool Poll() override;
  bool Read(cJoystickState& state) override;

  // An SDL axis value (-32768..32767) in the range from minimum to maximum: the middle within
  // the dead zone (ten-thousandths of the half range), the rest of the travel spread over the
  // whole range.
  static int32_t ScaleAxis(int16_t raw, int32_t minimum, int32_t maximum, uint32_t deadZone);

 private:
  _SDL_Joystick* mJoystick;
  int32_t mMinimum = -32768;
  int32_t mMaximum = 32767;
  uint32_t mDeadZone = 0;
};
