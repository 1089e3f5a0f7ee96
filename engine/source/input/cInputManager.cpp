/*
 * Reads every input device once a frame on the main thread. Update runs keyboard, virtual keys,
 * mouse, joysticks and cursor in that order; the virtual keys are derived from the keyboard block
 * just read, so the keyboard must come first. The mouse thread hands over its latched frames and
 * signals each read through mMouseReadSignal. Until an Init succeeds there is no mouse thread, and
 * Update returns at once.
 */
#include "source/input/cInputManager.h"

#include <algorithm>

#include "platform/input/KeyCodes.h"
#include "platform/input/cSdlInputSystem.h"
#include "source/core/StringUtils.h"
#include "source/input/DeviceRead.h"
#include "source/input/cApplicationInputHost.h"

namespace {

// Only the high bit of a joystick button byte means down.
constexpr uint8_t kJoystickButtonDown = 0x80;
constexpr size_t kJoystickButtons = 32;
// The any-button entry covers buttons 0 to 15 only, although 32 button bytes are stored.
constexpr size_t kAnyButtonCount = 16;

uint8_t EitherDown(const cStateBlock& keys, uint8_t first, uint8_t second) {
  return keys.IsDown(first) || keys.IsDown(second) ? 1 : 0;
}

bool AnyDown(const uint8_t* begin, const uint8_t* end) {
  return std::any_of(begin, end, [](uint8_t value) { return value != 0; });
}

}  // namespace

cInputManager::cInputManager()
    : cInputManager(cSingletonList::Process(), std::make_unique<cSdlInputSystem>(),
                    std::make_unique<cApplicationInputHost>()) {}

cInputManager::cInputManager(cSingletonList& list, std::unique_ptr<cInputSystem> system,
                             std::unique_ptr<cInputHost> host)
    : cSingletonService<cInputManager>(list),
      mSystem(std::move(system)),
      mHost(std::move(host)),
      mActivationListener(MakeDelegate(this, &cInputManager::OnActivation)) {
  // The last index each block holds, in block order: keyboard, virtual keys, mouse, then the four
  // joysticks.
  const int32_t lastIndices[kBlockCount] = {255, 4, 5, 15, 15, 15, 15};
  for (int block = 0; block < kBlockCount; ++block) mBlocks[block].lastIndex = lastIndices[block];
  // A manager on another list stands in as the instance until StandDown in the destructor.
  if (&list != &cSingletonList::Process()) StandIn(this);
}

cInputManager::~cInputManager() {
  StandDown(this);
  // The listener exists only if an Init reached the point of creating the thread.
  if (mMouseThread) mHost->RemoveActivationListener(mActivationListener);
  // The thread reads the mouse, and every device needs the system.
  mMouseThread.reset();
  // mSystem is declared first and so is destroyed last, after these devices.
  for (std::unique_ptr<cJoystickDevice>& joystick : mJoysticks) joystick.reset();
  mMouse.reset();
  mKeyboard.reset();
}

bool cInputManager::Init(bool joysticks) {
  if (!mSystem->Start()) return false;
  std::unique_ptr<cKeyboardDevice> keyboard = mSystem->CreateKeyboard();
  std::unique_ptr<cMouseDevice> mouse = mSystem->CreateMouse();
  // Returning here replaces nothing, so devices from an earlier Init stay in place.
  if (!keyboard || !mouse) return false;
  // A second Init replaces the devices; the old thread must not outlive the mouse it reads.
  mMouseThread.reset();
  mKeyboard = std::move(keyboard);
  mMouse = std::move(mouse);
  mMouseThread = std::make_unique<cMouseThread>(mMouseReadSignal, *mMouse);
  if (joysticks) OpenJoysticks();
  const cPoint cursor = mHost->GetCursorPosition();
  // Seeds the position from the system cursor until UpdateCursor takes over.
  mPosition[kMouseBlock] = {static_cast<float>(cursor.x), static_cast<float>(cursor.y), 0};
  mMouseThread->Resume();
  // The listener is added after the thread exists, because OnActivation dereferences it.
  mHost->AddActivationListener(mActivationListener);
  return true;
}

// The i-th attached joystick goes to slot i; one that cannot be opened leaves its slot empty.
void cInputManager::OpenJoysticks() {
  // With six joysticks attached, only indices 0 to 3 are opened.
  const int count = std::min(mSystem->CountJoysticks(), kMaxJoysticks);
  for (int index = 0; index < count; ++index) {
    std::unique_ptr<cJoystickDevice> joystick = mSystem->CreateJoystick(index);
    if (!joystick) continue;
    // A failed acquire is tried again when Poll fails in UpdateJoystick.
    joystick->Acquire();
    joystick->SetAxes(kJoystickAxisMinimum, kJoystickAxisMaximum, kJoystickDeadZone);
    mJoysticks[index] = std::move(joystick);
  }
}

void cInputManager::OnActivation(bool active) { mMouseThread->SetPaused(!active); }

void cInputManager::Update(float) {
  // No mouse thread means no Init has succeeded, so no device is read.
  if (!mMouseThread) return;
  UpdateKeyboard();
  UpdateVirtualKeys();
  UpdateMouse();
  UpdateJoysticks();
  UpdateCursor();
}

// The keystrokes the device counted, then those that only the states show (a device that cannot
// count them), which type nothing.
void cInputManager::UpdateKeyboard() {
  cStateBlock& keys = mBlocks[kKeyboardBlock];
  // Swap turns last frame's states into previous ones, which is what pressed and released compare
  // against.
  keys.Swap();
  ReadReacquiring(*mKeyboard, [&] { return mKeyboard->Read(keys.current); });
  mKeystrokes.clear();
  for (const cKeyboardDevice::cPress& press : mKeyboard->TakePresses()) {
    mKeystrokes.push_back({press.keyCode, ToWide(press.text)});
    // Keystroke code 0 (input-method text) is not recorded against any key.
    if (press.keyCode != 0) mTypedBy[press.keyCode] = mKeystrokes.back().text;
  }
  const auto counted = [this](uint8_t key) {
    return std::any_of(mKeystrokes.begin(), mKeystrokes.end(),
                       [key](const cKeystroke& stroke) { return stroke.keyCode == key; });
  };
  // A key the states show pressed but the device did not report gets an empty keystroke and
  // forgets its old text, so GetTypedText adds nothing for it.
  for (int keyCode = 0; keyCode < 256; ++keyCode) {
    const auto key = static_cast<uint8_t>(keyCode);
    if (!keys.IsPressed(key) || counted(key)) continue;
    mKeystrokes.push_back({key, {}});
    mTypedBy[key].clear();
  }
}

void cInputManager::UpdateVirtualKeys() {
  cStateBlock& keys = mBlocks[kKeyboardBlock];
  // The keyboard block counts as changed when any entry from 0 to 254 differs from last frame.
  keys.changed = !std::equal(keys.current.begin(), keys.current.begin() + 255, keys.previous.begin());

  cStateBlock& virtualKeys = mBlocks[kVirtualKeyBlock];
  virtualKeys.Swap();
  virtualKeys.current[kVirtualEnter] = EitherDown(keys, DIK_RETURN, DIK_NUMPADENTER);
  virtualKeys.current[kVirtualAlt] = EitherDown(keys, DIK_LMENU, DIK_RMENU);
  virtualKeys.current[kVirtualCtrl] = EitherDown(keys, DIK_LCONTROL, DIK_RCONTROL);
  virtualKeys.current[kVirtualShift] = EitherDown(keys, DIK_LSHIFT, DIK_RSHIFT);
  virtualKeys.current[kAnyKey] = AnyDown(keys.current.data(), keys.current.data() + keys.current.size()) ? 1 : 0;
  // Only the four modifier entries decide whether this block changed; kAnyKey alone does not.
  virtualKeys.changed =
      !std::equal(virtualKeys.current.begin(), virtualKeys.current.begin() + 4, virtualKeys.previous.begin());
}

void cInputManager::UpdateMouse() {
  cStateBlock& mouse = mBlocks[kMouseBlock];
  // Tests the mouse thread's read signal without blocking.
  mouse.changed = mMouseReadSignal.Wait(0);
  const cMouseThread::cFrame frame = mMouseThread->TakeFrame();
  mouse.Swap();
  for (size_t button = 0; button < frame.buttons.size(); ++button) mouse.current[button] = frame.buttons[button] ? 1 : 0;
  mMovement[kMouseBlock] = {static_cast<float>(frame.x), static_cast<float>(frame.y), static_cast<float>(frame.wheel)};
  // A wheel the thread latched marks the mouse changed even when no read was signalled.
  if (frame.threadWheel) mouse.changed = true;
}

// Stops at the first empty slot: the joysticks after it are not read.
void cInputManager::UpdateJoysticks() {
  for (int index = 0; index < kMaxJoysticks && mJoysticks[index]; ++index) UpdateJoystick(index);
}

void cInputManager::UpdateJoystick(int index) {
  cJoystickDevice& joystick = *mJoysticks[index];
  if (!joystick.Poll()) {
    // Lost: the slot keeps last frame's state.
    joystick.Acquire();
    return;
  }
  cJoystickState state;
  if (!joystick.Read(state)) joystick.Acquire();
  const int slot = kFirstJoystickBlock + index;
  mMovement[slot] = {static_cast<float>(state.x), static_cast<float>(state.y), 0};
  cStateBlock& block = mBlocks[slot];
  block.Swap();
  for (size_t button = 0; button < kJoystickButtons; ++button) {
    // Masking leaves each button entry at either 0 or 0x80.
    block.current[button] = state.buttons[button] & kJoystickButtonDown;
  }
  // Uses 0x80, the same scale as the button entries.
  block.current[kAnyKey] = AnyDown(block.current.data(), block.current.data() + kAnyButtonCount) ? kJoystickButtonDown : 0;
}

void cInputManager::UpdateCursor() {
  // Replaces the position seeded in Init with the last move the window received.
  const cPoint cursor = mHost->GetLastMousePosition();
  mPosition[kMouseBlock] = {static_cast<float>(cursor.x), static_cast<float>(cursor.y), 0};
}

bool cInputManager::GetTypedText(std::u16string& text) const {
  text.clear();
  for (int keyCode = 0; keyCode < 256; ++keyCode) {
    // Text follows key-code order, not press order: holding keys 30 and 20 appends key 20's text
    // first.
    if (mBlocks[kKeyboardBlock].IsDown(static_cast<uint8_t>(keyCode))) text += mTypedBy[keyCode];
  }
  return !text.empty();
}

bool cInputManager::GetNewlyTypedText(std::u16string& text) const {
  text.clear();
  // Keystrokes with empty text add nothing.
  for (const cKeystroke& stroke : mKeystrokes) text += stroke.text;
  return !text.empty();
}
