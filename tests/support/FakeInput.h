#pragma once
// Scripted stand-ins for the input devices, the input system and the application, so the input
// manager and the mouse thread can be driven by a test.

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "platform/input/cInputSystem.h"
#include "platform/system/cEvent.h"
#include "source/input/cInputHost.h"
#include "source/input/cInputManager.h"
#include "support/UsKeyboardLayout.h"

// Reads and acquisitions fail as often as told, then succeed.
struct cFailureScript {
  int failedReads = 0;
  int failedAcquisitions = 0;
  int acquisitions = 0;

  bool NextRead() { return failedReads == 0 || failedReads-- == 0; }
  bool NextAcquire() {
    ++acquisitions;
    return failedAcquisitions == 0 || failedAcquisitions-- == 0;
  }
};

// Without scripted presses it types as a desktop with a US layout does: each key that went down
// since the last read is a keystroke, in key-code order, with the text of UsLayoutText for the
// Shift, Ctrl and Caps Lock of that read.
class cFakeKeyboard : public cKeyboardDevice {
 public:
  bool Acquire() override { return script.NextAcquire(); }
  bool Read(cKeyStates& out) override {
    out = {};
    if (!script.NextRead()) return false;
    if (countsPresses && presses.empty()) PressKeysThatWentDown();
    out = mLastRead = keys;
    return true;
  }
  std::vector<cPress> TakePresses() override { return std::exchange(presses, {}); }

  cKeyStates keys{};
  bool capsLock = false;
  // Off: a device that cannot tell its presses, which the manager finds in the key states.
  bool countsPresses = true;
  // Handed out by the next read, as a device that counts presses does.
  std::vector<cPress> presses;
  cFailureScript script;

 private:
  void PressKeysThatWentDown() {
    const auto down = [this](uint8_t first, uint8_t second) { return keys[first] != 0 || keys[second] != 0; };
    const bool shift = down(DIK_LSHIFT, DIK_RSHIFT), control = down(DIK_LCONTROL, DIK_RCONTROL);
    for (size_t key = 0; key < keys.size(); ++key) {
      if (keys[key] == 0 || mLastRead[key] != 0) continue;
      const auto keyCode = static_cast<uint8_t>(key);
      presses.push_back({keyCode, UsLayoutText(keyCode, shift, capsLock, control)});
    }
  }

  cKeyStates mLastRead{};
};

// Latches presses between reads, as the real mouse does; the mouse thread reads it concurrently.
class cFakeMouse : public cMouseDevice {
 public:
  bool Acquire() override {
    std::lock_guard lock(mMutex);
    return mScript.NextAcquire();
  }
  bool Read(cMouseState& out) override {
    std::lock_guard lock(mMutex);
    out = {};
    ++mReads;
    mReadDone.notify_all();
    if (!mScript.NextRead()) return false;
    out = mPending;
    for (size_t button = 0; button < mHeld.size(); ++button) out.buttons[button] = mHeld[button] ? 0x80 : out.buttons[button];
    mPending = {};
    return true;
  }
  void SetNotification(cEvent* notification) override {
    std::lock_guard lock(mMutex);
    mNotification = notification;
  }
  bool IsCursorInside() const override { return inside; }

  void Press(size_t button) {
    Change([&] {
      mHeld[button] = true;
      mPending.buttons[button] = 0x80;
    });
  }
  void Release(size_t button) {
    Change([&] { mHeld[button] = false; });
  }
  void Move(int32_t x, int32_t y, int32_t wheel = 0) {
    Change([&] {
      mPending.x += x;
      mPending.y += y;
      mPending.wheel += wheel;
    });
  }
  void FailReads(int reads, int acquisitions) {
    std::lock_guard lock(mMutex);
    mScript.failedReads = reads;
    mScript.failedAcquisitions = acquisitions;
  }
  int Reads() {
    std::lock_guard lock(mMutex);
    return mReads;
  }
  int Acquisitions() {
    std::lock_guard lock(mMutex);
    return mScript.acquisitions;
  }
  // Blocks until the device has been read more than the given number of times.
  void WaitForReadsAbove(int reads) {
    std::unique_lock lock(mMutex);
    mReadDone.wait(lock, [&] { return mReads > reads; });
  }

  std::atomic<bool> inside{true};

 private:
  template <class F>
  void Change(F change) {
    std::lock_guard lock(mMutex);
    change();
    if (mNotification != nullptr) mNotification->Set();
  }

  std::mutex mMutex;
  std::condition_variable mReadDone;
  cMouseState mPending;
  std::array<bool, 4> mHeld{};
  cEvent* mNotification = nullptr;
  cFailureScript mScript;
  int mReads = 0;
};

class cFakeJoystick : public cJoystickDevice {
 public:
  bool Acquire() override {
    ++acquisitions;
    return true;
  }
  void SetAxes(int32_t minimum, int32_t maximum, uint32_t deadZone) override {
    axes = {minimum, maximum, static_cast<int32_t>(deadZone)};
  }
  bool Poll() override {
    ++polls;
    return pollSucceeds;
  }
  bool Read(cJoystickState& out) override {
    out = {};
    if (!readSucceeds) return false;
    out = state;
    return true;
  }

  cJoystickState state;
  bool pollSucceeds = true;
  bool readSucceeds = true;
  int polls = 0;
  int acquisitions = 0;
  std::array<int32_t, 3> axes{};
};

// Hands out the fakes it holds; the test keeps pointers to them (the manager owns them after).
class cFakeInputSystem : public cInputSystem {
 public:
  // Each entry is one attached joystick; false: it cannot be opened.
  explicit cFakeInputSystem(const std::vector<bool>& attached = {}) {
    for (bool opens : attached) mJoysticks.push_back(opens ? std::make_unique<cFakeJoystick>() : nullptr);
    for (const auto& joystick : mJoysticks) joysticks.push_back(joystick.get());
    keyboard = (mKeyboard = std::make_unique<cFakeKeyboard>()).get();
    mouse = (mMouse = std::make_unique<cFakeMouse>()).get();
  }

  bool Start() override { return starts; }
  std::unique_ptr<cKeyboardDevice> CreateKeyboard() override {
    if (!hasKeyboard) return nullptr;
    return std::move(mKeyboard);
  }
  std::unique_ptr<cMouseDevice> CreateMouse() override {
    if (!hasMouse) return nullptr;
    return std::move(mMouse);
  }
  int CountJoysticks() override { return static_cast<int>(mJoysticks.size()); }
  std::unique_ptr<cJoystickDevice> CreateJoystick(int index) override {
    openedJoysticks.push_back(index);
    return std::move(mJoysticks[index]);
  }

  bool starts = true;
  bool hasKeyboard = true;
  bool hasMouse = true;
  cFakeKeyboard* keyboard = nullptr;
  cFakeMouse* mouse = nullptr;
  // Null where the joystick cannot be opened.
  std::vector<cFakeJoystick*> joysticks;
  std::vector<int> openedJoysticks;

 private:
  std::unique_ptr<cFakeKeyboard> mKeyboard;
  std::unique_ptr<cFakeMouse> mMouse;
  std::vector<std::unique_ptr<cFakeJoystick>> mJoysticks;
};

class cFakeHost : public cInputHost {
 public:
  void AddActivationListener(const cDelegateRef<bool>& listener) override { AddListener(listeners, listener); }
  void RemoveActivationListener(const cDelegateRef<bool>& listener) override { RemoveListener(listeners, listener); }
  cPoint GetCursorPosition() override { return cursor; }
  cPoint GetLastMousePosition() override { return lastMouseMove; }

  void Activate(bool active) {
    for (const cDelegateRef<bool>& listener : listeners) listener->Invoke(active);
  }

  std::vector<cDelegateRef<bool>> listeners;
  cPoint cursor;
  cPoint lastMouseMove;
};

// An input manager on its own exit list over fake devices, initialised (with joysticks when
// any are attached).
struct cFakeInput {
  explicit cFakeInput(const std::vector<bool>& joysticks = {}) {
    auto systemOwned = std::make_unique<cFakeInputSystem>(joysticks);
    system = systemOwned.get();
    auto hostOwned = std::make_unique<cFakeHost>();
    host = hostOwned.get();
    manager = new cInputManager(exitList, std::move(systemOwned), std::move(hostOwned));
    initialised = manager->Init(!joysticks.empty());
  }
  ~cFakeInput() { exitList.DeleteSingletons(); }

  void Frame() { manager->Update(1.0f / 60); }
  const cStateBlock& Block(int block) const { return manager->GetBlock(block); }

  cSingletonList exitList;
  cFakeInputSystem* system = nullptr;
  cFakeHost* host = nullptr;
  // Deleted by the exit list.
  cInputManager* manager = nullptr;
  bool initialised = false;
};
