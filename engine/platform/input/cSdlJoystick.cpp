/*
 * Reads one opened SDL joystick: Poll refreshes SDL's joystick state, and Read turns axes 0 and 1
 * into the caller's range through ScaleAxis, with the dead zone set by SetAxes. Buttons become
 * 0x80-or-0 bytes.
 */
#include "platform/input/cSdlJoystick.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr uint8_t kButtonDown = 0x80;
// A dead zone of this many units or more makes the whole travel dead; larger values are clamped to
// it.
constexpr double kFullDeadZone = 10000.0;
}  // namespace

cSdlJoystick::~cSdlJoystick() { SDL_JoystickClose(mJoystick); }

bool cSdlJoystick::Acquire() { return SDL_JoystickGetAttached(mJoystick) == SDL_TRUE; }

void cSdlJoystick::SetAxes(int32_t minimum, int32_t maximum, uint32_t deadZone) {
  mMinimum = minimum;
  mMaximum = maximum;
  mDeadZone = deadZone;
}

bool cSdlJoystick::Poll() {
  // Updates every opened joystick, not just this one.
  SDL_JoystickUpdate();
  return Acquire();
}

bool cSdlJoystick::Read(cJoystickState& state) {
  state = {};
  // Filled before the attached check, so a detached joystick reads as centred with no buttons.
  // With the default -32768..32767, halfRange is 32767.5, centre is -0.5 and lround gives -1.
  const int32_t centre = ScaleAxis(0, mMinimum, mMaximum, mDeadZone);
  state.x = centre;
  state.y = centre;
  if (!Acquire()) return false;
  state.x = ScaleAxis(SDL_JoystickGetAxis(mJoystick, 0), mMinimum, mMaximum, mDeadZone);
  state.y = ScaleAxis(SDL_JoystickGetAxis(mJoystick, 1), mMinimum, mMaximum, mDeadZone);
  // Devices with more buttons than the state holds report only the first ones.
  const int buttons = std::min(SDL_JoystickNumButtons(mJoystick), static_cast<int>(state.buttons.size()));
  for (int button = 0; button < buttons; ++button) {
    state.buttons[button] = SDL_JoystickGetButton(mJoystick, button) != 0 ? kButtonDown : 0;
  }
  return true;
}

int32_t cSdlJoystick::ScaleAxis(int16_t raw, int32_t minimum, int32_t maximum, uint32_t deadZone) {
  const double halfRange = (static_cast<double>(maximum) - minimum) / 2.0;
  const double centre = minimum + halfRange;
  // Negative values are divided by 32768 and positive ones by 32767, so both extremes reach
  // exactly -1 and +1.
  const double travel = raw < 0 ? raw / 32768.0 : raw / 32767.0;
  const double dead = std::min(static_cast<double>(deadZone), kFullDeadZone) / kFullDeadZone;
  double scaled = 0.0;
  // Range 0..1000 with dead zone 2000: dead = 0.2, raw 16384 gives travel 0.50002, scaled 0.37502,
  // result lround(500 + 187.51) = 688. With dead = 1, travel never exceeds it, so there is no
  // division by zero.
  if (std::fabs(travel) > dead) scaled = std::copysign((std::fabs(travel) - dead) / (1.0 - dead), travel);
  return static_cast<int32_t>(std::lround(centre + scaled * halfRange));
}
