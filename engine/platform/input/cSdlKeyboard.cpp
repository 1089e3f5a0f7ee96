#include "platform/input/cSdlKeyboard.h"

#include <SDL.h>

#include <utility>

#include "platform/input/ScancodeTable.h"

namespace {
constexpr uint8_t kKeyDown = 0x80;
constexpr size_t kMaxPresses = 64;
}  // namespace

cSdlKeyboard::cSdlKeyboard() : mCapsLock((SDL_GetModState() & KMOD_CAPS) != 0) {
  SDL_AddEventWatch(&cSdlKeyboard::Watch, this);
}

cSdlKeyboard::~cSdlKeyboard() { SDL_DelEventWatch(&cSdlKeyboard::Watch, this); }

bool cSdlKeyboard::Read(cKeyStates& keys) {
  cAutoLock lock(mLock);
  for (size_t key = 0; key < keys.size(); ++key) keys[key] = mKeys[key] | mWentDown[key];
  mWentDown = {};
  return true;
}

std::vector<cKeyboardDevice::cPress> cSdlKeyboard::TakePresses() {
  cAutoLock lock(mLock);
  return std::exchange(mPresses, {});
}

bool cSdlKeyboard::IsCapsLockOn() const {
  cAutoLock lock(mLock);
  return mCapsLock;
}

int cSdlKeyboard::Watch(void* self, SDL_Event* event) {
  static_cast<cSdlKeyboard*>(self)->OnEvent(*event);
  return 0;
}

void cSdlKeyboard::OnEvent(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return;
  const uint8_t keyCode = KeyCodeFromScancode(event.key.keysym.scancode);
  cAutoLock lock(mLock);
  // Each key event carries the modifier state after it, Caps Lock included.
  const Uint16 modifiers = event.key.keysym.mod;
  mCapsLock = (modifiers & KMOD_CAPS) != 0;
  if (keyCode == 0) return;
  if (event.type == SDL_KEYUP) {
    mKeys[keyCode] = 0;
    return;
  }
  mKeys[keyCode] = kKeyDown;
  if (event.key.repeat != 0) return;
  mWentDown[keyCode] = kKeyDown;
  // Nobody reads while the input manager is not updated: a bound keeps the list small.
  if (mPresses.size() < kMaxPresses) {
    mPresses.push_back({keyCode, (modifiers & KMOD_SHIFT) != 0, mCapsLock, (modifiers & KMOD_CTRL) != 0});
  }
}
