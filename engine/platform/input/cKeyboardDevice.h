#pragma once
// The keyboard as a device: the state of every key, by DirectInput key code, and the keystrokes
// with the text the system's keyboard layout typed with each.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/cInputDevice.h"

using cKeyStates = std::array<uint8_t, 256>;

class cKeyboardDevice : public cInputDevice {
 public:
  // Fills one byte per key code, 0x80 while the key is down. A failed read leaves every key up.
  // A key pressed since the last read reads down even when it was let go again, so a tap
  // shorter than the time between reads is not lost.
  virtual bool Read(cKeyStates& keys) = 0;
  // One keystroke: the key and the text the system's layout and input method typed with it, as
  // its own event made it (Shift, Caps Lock, AltGr, a dead key before it). Text an input method
  // gives without a key of its own comes with key code 0.
  struct cPress {
    uint8_t keyCode = 0;
    // UTF-8; empty for keys that type nothing (Shift, the arrows, Tab, Escape, Backspace, Enter,
    // a key held with Ctrl, a dead key waiting for its letter).
    std::string text;
  };

  // The keystrokes since the last call, in the order they were made, each once (a key tapped
  // twice counts twice; the system's auto-repeat not counted). A device that cannot tell gives
  // none.
  virtual std::vector<cPress> TakePresses() { return {}; }
};
