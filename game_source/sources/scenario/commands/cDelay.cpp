#include "sources/scenario/commands/cDelay.h"

#include <cstdlib>

#include "source/core/cXmlNode.h"
#include "source/impl/ControlInput.h"
#include "sources/cLocationForm.h"
#include "sources/win32/cWin32Application.h"

namespace {

double Now() { return GetApplication()->GetTime(); }

}  // namespace

void cDelay::ParseItem(const cXmlNode& item) {
  const std::string name = GetXmlAttribute(item, "name", "");
  mWaitClick = name == kClickItem;
  mSeconds = mWaitClick ? mSeconds : static_cast<float>(std::strtod(name.c_str(), nullptr));
}

void cDelay::Start() {
  mStartTime = Now();
  mIgnorePress = mWaitClick && IsLeftButtonPressed();
}

int32_t cDelay::Status() {
  if (mWaitClick) return ClickStatus();
  if (mSeconds > 0) return Now() - mStartTime >= mSeconds ? kDone : kWaiting;
  return BusyStatus();
}

// A button held since before the start gives no press; the press of the start frame (the click
// that led here) is passed over until a frame without one.
int32_t cDelay::ClickStatus() {
  const bool pressed = IsLeftButtonPressed();
  if (mIgnorePress) {
    mIgnorePress = pressed;
    return kWaiting;
  }
  return pressed ? kDone : kWaiting;
}

int32_t cDelay::BusyStatus() {
  cLocationForm* owner = GetOwner();
  if (owner->IsBusy()) return kWaiting;
  owner->ClearBusy();
  return kDone;
}
