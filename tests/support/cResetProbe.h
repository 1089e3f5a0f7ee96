#pragma once
// A device object that notes every loss and reset of the device, and calls a hook at each, so a
// test can see what held while the device was away.

#include <functional>
#include <string>
#include <vector>

#include "source/directx/cDeviceObject.h"

class cResetProbe : public cDeviceObject {
 public:
  cResetProbe() { AddDeviceObject(this); }
  ~cResetProbe() override { RemoveDeviceObject(this); }

  void OnLostDevice() override { Note("lost"); }
  void OnResetDevice() override { Note("reset"); }

  std::vector<std::string> events;
  // Called with "lost" or "reset" after the event is noted.
  std::function<void(const std::string&)> onEvent;

 private:
  void Note(const std::string& event) {
    events.push_back(event);
    if (onEvent) onEvent(event);
  }
};
