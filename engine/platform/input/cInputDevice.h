#pragma once
// Base of the input devices: a device another program or a focus change took away must be
// acquired again before it can be read.

class cInputDevice {
 public:
  virtual ~cInputDevice() = default;
  // True when the device can be read again.
  virtual bool Acquire() = 0;
};
