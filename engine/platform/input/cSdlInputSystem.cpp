/*
 * Wraps SDL's subsystem start-up behind the cInputSystem calls. The events part is started by
 * Start and is required before CreateKeyboard or CreateMouse return a device. The joystick part is
 * started lazily by CountJoysticks, so CreateJoystick returns nullptr until CountJoysticks has
 * succeeded once. Each flag records a start that succeeded, so the destructor stops just those
 * parts.
 */
#include "platform/input/cSdlInputSystem.h"

#include <SDL.h>

#include "platform/input/cSdlJoystick.h"
#include "platform/input/cSdlKeyboard.h"
#include "platform/input/cSdlMouse.h"

cSdlInputSystem::~cSdlInputSystem() {
  // Each quit pairs with one successful SDL_InitSubSystem from this object; a part whose start
  // failed or was never tried is left alone.
  if (mJoysticksStarted) SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  if (mEventsStarted) SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

bool cSdlInputSystem::Start() {
  // A failed start leaves the flag false, so a later Start tries again; after a success, later
  // calls do not initialise again.
  if (!mEventsStarted) mEventsStarted = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
  return mEventsStarted;
}

std::unique_ptr<cKeyboardDevice> cSdlInputSystem::CreateKeyboard() {
  if (!mEventsStarted) return nullptr;
  return std::make_unique<cSdlKeyboard>();
}

std::unique_ptr<cMouseDevice> cSdlInputSystem::CreateMouse() {
  if (!mEventsStarted) return nullptr;
  return std::make_unique<cSdlMouse>();
}

int cSdlInputSystem::CountJoysticks() {
  // Retried on every call until it succeeds, as Start does for events.
  if (!mJoysticksStarted) mJoysticksStarted = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
  if (!mJoysticksStarted) return 0;
  const int count = SDL_NumJoysticks();
  // SDL_NumJoysticks reports an error as a negative number, which callers see as zero joysticks.
  return count < 0 ? 0 : count;
}

std::unique_ptr<cJoystickDevice> cSdlInputSystem::CreateJoystick(int index) {
  if (!mJoysticksStarted) return nullptr;
  SDL_Joystick* joystick = SDL_JoystickOpen(index);
  // An index outside 0..CountJoysticks()-1, or a device that cannot be opened, gives nullptr
  // rather than a device.
  if (joystick == nullptr) return nullptr;
  return std::make_unique<cSdlJoystick>(joystick);
}
