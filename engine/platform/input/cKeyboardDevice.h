#pragma once
// The keyboard as a device: the state of every key, by DirectInput key code.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/input/cInputDevice.h"

using cKeyStates = std::array<uint8_t, 256>;

class cKeyboardDevice : public cInputDevice {
 public:
  // Fills one byte per key code, 0x80 while the key is down. A failed read leaves every key up.
  // A key pressed since the last read reads down even when it was let go again, so a tap
  // shorter than the time between reads is not lost.
  virtual bool Read(cKeyStates& keys) = 0;
  // One press: the key and the modifiers its own key event carried, so a press keeps the Shift it
  // was made with whatever Shift does before the next read.
  struct cPress {
    uint8_t keyCode = 0;
    bool shift = false;
    bool capsLock = false;
    bool control = false;
  };

  // The keys pressed since the last call, in the order they went down, each press once (a key
  // tapped twice counts twice; the system's auto-repeat not counted). A device that cannot tell
  // gives none.
  virtual std::vector<cPress> TakePresses() { return {}; }
  virtual bool IsCapsLockOn() const = 0;
};
