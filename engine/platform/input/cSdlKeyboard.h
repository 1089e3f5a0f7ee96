#pragma once
// The keyboard device over SDL: the key states follow the key events the main thread's event
// pump takes from the system (an event watch sees each one as it is queued); presses are kept
// until read, each with the Shift, Ctrl and Caps Lock of its own event, so a press and its
// release taken in one pump still show and type what they typed then.

#include "platform/input/cKeyboardDevice.h"
#include "platform/system/cCriticalSection.h"

union SDL_Event;

class cSdlKeyboard : public cKeyboardDevice {
 public:
  // Needs SDL's event part started.
  cSdlKeyboard();
  ~cSdlKeyboard() override;
  cSdlKeyboard(const cSdlKeyboard&) = delete;
  cSdlKeyboard& operator=(const cSdlKeyboard&) = delete;

  bool Acquire() override { return true; }
  bool Read(cKeyStates& keys) override;
  std::vector<cPress> TakePresses() override;
  bool IsCapsLockOn() const override;

 private:
  static int Watch(void* self, SDL_Event* event);
  void OnEvent(const SDL_Event& event);

  mutable cCriticalSection mLock;
  cKeyStates mKeys{};
  cKeyStates mWentDown{};
  std::vector<cPress> mPresses;
  bool mCapsLock = false;
};
