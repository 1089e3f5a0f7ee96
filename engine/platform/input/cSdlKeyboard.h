#pragma once
// The keyboard device over SDL: the key states follow the key events the main thread's event
// pump takes from the system (an event watch sees each one as it is queued); keystrokes are kept
// until read, each with the text SDL's text input made of it from the system's keyboard layout
// and input method, so a press and its release taken in one pump still type what they typed then.

#include "platform/input/cKeyboardDevice.h"
#include "platform/system/cCriticalSection.h"

union SDL_Event;

class cSdlKeyboard : public cKeyboardDevice {
 public:
  // Needs SDL's event part started; starts SDL's text input.
  cSdlKeyboard();
  ~cSdlKeyboard() override;
  cSdlKeyboard(const cSdlKeyboard&) = delete;
  cSdlKeyboard& operator=(const cSdlKeyboard&) = delete;

  bool Acquire() override { return true; }
  bool Read(cKeyStates& keys) override;
  std::vector<cPress> TakePresses() override;

 private:
  // Where the next text event goes. SDL queues a key's text right after the key's own event.
  enum class eTextTarget {
    // No key event waits for its text: the text is a keystroke of its own (an input method's).
    kNewKeystroke,
    // The keystroke just pressed.
    kLastPress,
    // Dropped: the system's auto-repeat, or a key held with Ctrl.
    kNowhere,
  };

  static int Watch(void* self, SDL_Event* event);
  void OnEvent(const SDL_Event& event);
  void OnKey(const SDL_Event& event);
  void OnText(const char* text);
  // False when the list is full: nobody reads while the input manager is not updated.
  bool AddPress(uint8_t keyCode, const char* text);

  mutable cCriticalSection mLock;
  cKeyStates mKeys{};
  cKeyStates mWentDown{};
  std::vector<cPress> mPresses;
  eTextTarget mTextTarget = eTextTarget::kNewKeystroke;
};
