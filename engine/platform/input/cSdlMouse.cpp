/*
 * Gathers SDL mouse events, seen through an event watch, into a lock-guarded accumulator. Apply
 * adds motion and wheel deltas and tracks button state, and sets the optional notification when
 * something changed. Read hands the totals over and clears them. Window enter and leave events
 * keep an atomic flag that IsCursorInside reads without the lock.
 */
#include "platform/input/cSdlMouse.h"

#include <SDL.h>

#include <cmath>

#include "platform/system/cEvent.h"

namespace {

constexpr uint8_t kButtonDown = 0x80;

// The device's button number of an SDL button (SDL numbers the middle button before the right
// one); -1 for buttons the device does not have.
int DeviceButton(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    // SDL_BUTTON_X2 and any higher button land here, so Apply ignores them and sets no
    // notification.
    default: return -1;
  }
}

// Wheel movement in device units: 120 a notch, positive away from the user whatever the
// system's scrolling preference.
int32_t WheelUnits(const SDL_MouseWheelEvent& wheel) {
  // preciseY carries fractional scrolling: half a notch becomes 60 units. A flipped event is
  // negated, so 1.5 flipped gives -180.
  const float notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.preciseY : wheel.preciseY;
  return static_cast<int32_t>(std::lround(notches * static_cast<float>(cMouseDevice::kWheelStep)));
}

}  // namespace

// Seeds the flag from whether any window has mouse focus now, since enter and leave events only
// report later changes.
cSdlMouse::cSdlMouse() : mInside(SDL_GetMouseFocus() != nullptr) {
  SDL_AddEventWatch(&cSdlMouse::Watch, this);
}

cSdlMouse::~cSdlMouse() { SDL_DelEventWatch(&cSdlMouse::Watch, this); }

bool cSdlMouse::Read(cMouseState& state) {
  cAutoLock lock(mLock);
  // Motion and wheel are sums of every event since the last read.
  state = mMovement;
  for (size_t button = 0; button < mHeld.size(); ++button) {
    // A button counts as down if it is held now or was pressed since the last read, so a click
    // pressed and released between two reads still shows once.
    state.buttons[button] = mHeld[button] || mWentDown[button] ? kButtonDown : 0;
  }
  mMovement = {};
  mWentDown = {};
  return true;
}

void cSdlMouse::SetNotification(cEvent* notification) {
  cAutoLock lock(mLock);
  mNotification = notification;
}

int cSdlMouse::Watch(void* self, SDL_Event* event) {
  static_cast<cSdlMouse*>(self)->OnEvent(*event);
  return 0;
}

void cSdlMouse::OnEvent(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    // Handled without the lock: mInside is atomic, and these events never touch the state that
    // Read takes.
    if (event.window.event == SDL_WINDOWEVENT_ENTER) mInside = true;
    if (event.window.event == SDL_WINDOWEVENT_LEAVE) mInside = false;
    return;
  }
  cAutoLock lock(mLock);
  // Set while holding the lock, so SetNotification cannot swap the event between the check and the
  // Set call.
  if (Apply(event) && mNotification != nullptr) mNotification->Set();
}

bool cSdlMouse::Apply(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      mMovement.x += event.motion.xrel;
      mMovement.y += event.motion.yrel;
      return true;
    case SDL_MOUSEWHEEL:
      mMovement.wheel += WheelUnits(event.wheel);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = DeviceButton(event.button.button);
      if (button < 0) return false;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      // A release clears mHeld but leaves mWentDown, which only Read clears.
      mHeld[button] = down;
      if (down) mWentDown[button] = true;
      return true;
    }
    default: return false;
  }
}
