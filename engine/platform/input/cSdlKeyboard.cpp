#include "platform/input/cSdlKeyboard.h"

#include <SDL.h>

#include <utility>

#include "platform/input/ScancodeTable.h"

namespace {
constexpr uint8_t kKeyDown = 0x80;
constexpr size_t kMaxPresses = 64;

// Ctrl with a key is a shortcut, not typing; Ctrl with Alt is how some systems report AltGr.
bool IsShortcut(Uint16 modifiers) { return (modifiers & KMOD_CTRL) != 0 && (modifiers & KMOD_ALT) == 0; }
}  // namespace

// SDL starts text input with its video part on desktops; started here too, the device does not
// depend on the order the two are made in.
cSdlKeyboard::cSdlKeyboard() {
  SDL_StartTextInput();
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
  mTextTarget = eTextTarget::kNewKeystroke;
  return std::exchange(mPresses, {});
}

int cSdlKeyboard::Watch(void* self, SDL_Event* event) {
  static_cast<cSdlKeyboard*>(self)->OnEvent(*event);
  return 0;
}

void cSdlKeyboard::OnEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP) OnKey(event);
  if (event.type == SDL_TEXTINPUT) OnText(event.text.text);
}

void cSdlKeyboard::OnKey(const SDL_Event& event) {
  const uint8_t keyCode = KeyCodeFromScancode(event.key.keysym.scancode);
  cAutoLock lock(mLock);
  mTextTarget = eTextTarget::kNewKeystroke;
  if (keyCode == 0) return;
  if (event.type == SDL_KEYUP) {
    mKeys[keyCode] = 0;
    return;
  }
  mKeys[keyCode] = kKeyDown;
  mTextTarget = eTextTarget::kNowhere;
  if (event.key.repeat != 0) return;
  mWentDown[keyCode] = kKeyDown;
  if (AddPress(keyCode, "") && !IsShortcut(event.key.keysym.mod)) mTextTarget = eTextTarget::kLastPress;
}

void cSdlKeyboard::OnText(const char* text) {
  cAutoLock lock(mLock);
  switch (mTextTarget) {
    case eTextTarget::kLastPress:
      mPresses.back().text += text;
      break;
    case eTextTarget::kNewKeystroke:
      AddPress(0, text);
      break;
    case eTextTarget::kNowhere:
      break;
  }
}

bool cSdlKeyboard::AddPress(uint8_t keyCode, const char* text) {
  if (mPresses.size() >= kMaxPresses) return false;
  mPresses.push_back({keyCode, text});
  return true;
}
