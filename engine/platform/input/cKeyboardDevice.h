#pragma once
// The keyboard as a device: the state of every key, by DirectInput key code.

#include <array>
#include <cstdint>

#include "platform/input/cInputDevice.h"

using cKeyStates = std::array<uint8_t, 256>;

class cKeyboardDevice : public cInputDevice {
 public:
  // Fills one byte per key code, 0x80 while the key is down. A failed read leaves every key up.
  virtual bool Read(cKeyStates& keys) = 0;
  virtual bool IsCapsLockOn() const = 0;
};
