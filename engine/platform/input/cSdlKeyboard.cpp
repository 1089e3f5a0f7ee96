#include "platform/input/cSdlKeyboard.h"

#include <SDL.h>

#include "platform/input/ScancodeTable.h"

namespace {
constexpr uint8_t kKeyDown = 0x80;
}  // namespace

cSdlKeyboard::cSdlKeyboard() : mCapsLock((SDL_GetModState() & KMOD_CAPS) != 0) {
  SDL_AddEventWatch(&cSdlKeyboard::Watch, this);
}

cSdlKeyboard::~cSdlKeyboard() { SDL_DelEventWatch(&cSdlKeyboard::Watch, this); }

bool cSdlKeyboard::Read(cKeyStates& keys) {
  cAutoLock lock(mLock);
  keys = mKeys;
  return true;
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
  mCapsLock = (event.key.keysym.mod & KMOD_CAPS) != 0;
  if (keyCode != 0) mKeys[keyCode] = event.type == SDL_KEYDOWN ? kKeyDown : 0;
}
