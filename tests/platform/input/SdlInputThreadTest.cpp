#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "platform/input/cSdlInputSystem.h"
#include "support/FakeInput.h"

namespace {

constexpr int kKeys = cInputManager::kKeyboardBlock;
constexpr int kMouse = cInputManager::kMouseBlock;

void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.scancode = scancode;
  event.key.keysym.mod = modifiers;
  Push(event);
}

void PushWindowEvent(SDL_WindowEventID id) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = id;
  Push(event);
}

void PushButton(Uint32 type, Uint8 button) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  Push(event);
}

void PushMotion(int dx, int dy) {
  SDL_Event event{};
  event.type = SDL_MOUSEMOTION;
  event.motion.xrel = dx;
  event.motion.yrel = dy;
  Push(event);
}

void PushWheel(float notches, SDL_MouseWheelDirection direction) {
  SDL_Event event{};
  event.type = SDL_MOUSEWHEEL;
  event.wheel.preciseY = notches;
  event.wheel.direction = direction;
  Push(event);
}

// The real SDL devices feeding an input manager; the test queues events as the system would.
struct cSdlInput {
  cSdlInput() {
    manager = new cInputManager(exitList, std::make_unique<cSdlInputSystem>(), std::make_unique<cFakeHost>());
    initialised = manager->Init(false);
  }
  ~cSdlInput() {
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    exitList.DeleteSingletons();
  }
  void Frame() { manager->Update(1.0f / 60); }
  const cStateBlock& Block(int block) const { return manager->GetBlock(block); }

  cSingletonList exitList;
  cInputManager* manager = nullptr;
  bool initialised = false;
};

}  // namespace

TEST(SdlInputThreadTest, KeyEventsReachTheKeyboardBlockByKeyCode) {
  struct Case {
    SDL_Scancode scancode;
    uint8_t keyCode;
  };
  const Case cases[] = {
      {SDL_SCANCODE_RETURN, 28},   {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_LALT, 56},
      {SDL_SCANCODE_RALT, 184},    {SDL_SCANCODE_LCTRL, 29},     {SDL_SCANCODE_RCTRL, 157},
      {SDL_SCANCODE_LSHIFT, 42},   {SDL_SCANCODE_RSHIFT, 54},    {SDL_SCANCODE_BACKSPACE, 14},
      {SDL_SCANCODE_UP, 200},      {SDL_SCANCODE_LEFT, 203},     {SDL_SCANCODE_RIGHT, 205},
      {SDL_SCANCODE_DOWN, 208},    {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_A, 30},
      {SDL_SCANCODE_SPACE, 57},    {SDL_SCANCODE_F1, 59},        {SDL_SCANCODE_KP_DIVIDE, 181},
  };
  cSdlInput input;
  ASSERT_TRUE(input.initialised);
  for (const Case& test : cases) {
    SCOPED_TRACE(testing::Message() << "scancode " << test.scancode);
    PushKey(SDL_KEYDOWN, test.scancode);
    input.Frame();
    EXPECT_TRUE(input.Block(kKeys).IsPressed(test.keyCode));
    EXPECT_EQ(input.Block(cInputManager::kVirtualKeyBlock).current[cInputManager::kAnyKey], 1);
    PushKey(SDL_KEYUP, test.scancode);
    input.Frame();
    EXPECT_TRUE(input.Block(kKeys).IsReleased(test.keyCode));
  }
}

TEST(SdlInputThreadTest, TypedTextUsesCapsLockFromTheKeyEvents) {
  cSdlInput input;
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_CAPS);
  input.Frame();
  std::u16string text;
  EXPECT_TRUE(input.manager->GetTypedText(text));
  EXPECT_EQ(text, u"A");
}

// Every press between two reads counts, in order, with the modifiers of its own event: Shift let
// go before the next key and a key tapped twice.
TEST(SdlInputThreadTest, PressesKeepTheModifiersOfTheirOwnEvents) {
  cSdlInput input;
  ASSERT_TRUE(input.initialised);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LSHIFT, KMOD_LSHIFT);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A, KMOD_LSHIFT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_A, KMOD_LSHIFT);
  PushKey(SDL_KEYUP, SDL_SCANCODE_LSHIFT);
  for (int tap = 0; tap < 2; ++tap) {
    PushKey(SDL_KEYDOWN, SDL_SCANCODE_B, KMOD_CAPS);
    PushKey(SDL_KEYUP, SDL_SCANCODE_B, KMOD_CAPS);
  }
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_C);
  input.Frame();
  std::u16string text;
  EXPECT_TRUE(input.manager->GetNewlyTypedText(text));
  EXPECT_EQ(text, u"ABBc");
  std::vector<uint8_t> keyCodes;
  for (const cInputManager::cKeystroke& stroke : input.manager->GetKeystrokes()) keyCodes.push_back(stroke.keyCode);
  EXPECT_EQ(keyCodes, (std::vector<uint8_t>{DIK_LSHIFT, DIK_A, DIK_B, DIK_B, DIK_C}));

  // Held, the key is no new press: its auto-repeat events are not either.
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.scancode = SDL_SCANCODE_C;
  repeat.key.repeat = 1;
  Push(repeat);
  input.Frame();
  EXPECT_TRUE(input.manager->GetKeystrokes().empty());
  EXPECT_TRUE(input.Block(kKeys).IsDown(DIK_C));
}

TEST(SdlInputThreadTest, MouseEventsReachTheMouseBlock) {
  cSdlInput input;
  ASSERT_TRUE(input.initialised);
  PushWindowEvent(SDL_WINDOWEVENT_ENTER);
  // SDL numbers the right button 3 and the middle one 2; the device has right 1, middle 2.
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE);
  PushMotion(7, -2);
  PushMotion(1, 1);
  PushWheel(1, SDL_MOUSEWHEEL_NORMAL);
  PushWheel(-0.5f, SDL_MOUSEWHEEL_FLIPPED);
  input.Frame();
  const cStateBlock& mouse = input.Block(kMouse);
  EXPECT_FALSE(mouse.IsDown(0));
  EXPECT_TRUE(mouse.IsPressed(1));
  EXPECT_TRUE(mouse.IsPressed(2));
  const D3DXVECTOR3& movement = input.manager->GetMovement(kMouse);
  EXPECT_EQ(movement.x, 8);
  EXPECT_EQ(movement.y, -1);
  EXPECT_EQ(movement.z, 180);

  input.Frame();
  EXPECT_TRUE(mouse.IsReleased(1));
  EXPECT_TRUE(mouse.IsDown(2));
  EXPECT_EQ(movement.x, 0);

  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  input.Frame();
  input.Frame();
  EXPECT_FALSE(mouse.IsDown(0)) << "a press outside the window is not latched";
}
