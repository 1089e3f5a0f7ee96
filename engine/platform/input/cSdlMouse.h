#pragma once
// The mouse device over SDL: movement, wheel and four buttons gathered from the mouse events
// the main thread's event pump takes from the system (an event watch sees each one as it is
// queued), handed out and cleared by each read.

#include <array>
#include <atomic>

#include "platform/input/cMouseDevice.h"
#include "platform/system/cCriticalSection.h"

union SDL_Event;

class cSdlMouse : public cMouseDevice {
 public:
  // Needs SDL's event part started.
  cSdlMouse();
  ~cSdlMouse() override;
  cSdlMouse(const cSdlMouse&) = delete;
  cSdlMouse& operator=(const cSdlMouse&) = delete;

  bool Acquire() override { return true; }
  bool Read(cMouseState& state) override;
  void SetNotification(cEvent* notification) override;
  bool IsCursorInside() const override { return mInside; }

 private:
  static int Watch(void* self, SDL_Event* event);
  void OnEvent(const SDL_Event& event);
  // Applies a mouse event; false when the event does not concern the mouse state.
  bool Apply(const SDL_Event& event);

  cCriticalSection mLock;
  cMouseState mMovement;
  std::array<bool, 4> mHeld{};
  std::array<bool, 4> mWentDown{};
  cEvent* mNotification = nullptr;
  std::atomic<bool> mInside{false};
};
