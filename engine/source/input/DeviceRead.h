#pragma once
// Reading a device that may have been taken away: a failed read acquires the device again and
// retries, until the read succeeds or the acquisitions have failed five times.

#include "platform/input/cInputDevice.h"

constexpr int kMaxFailedAcquisitions = 5;

// read: a callable returning whether the read succeeded. A device that acquires but keeps
// failing to read is given up after as many retries.
template <class Read>
bool ReadReacquiring(cInputDevice& device, Read read) {
  if (read()) return true;
  for (int retry = 0; retry < kMaxFailedAcquisitions; ++retry) {
    if (device.Acquire() && read()) return true;
  }
  return false;
}
