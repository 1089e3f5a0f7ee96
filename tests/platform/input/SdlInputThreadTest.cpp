/*
 * Feeds an input manager built on the SDL input system with events pushed onto SDL's own queue,
 * then checks the keyboard, virtual-key and mouse state blocks and the keystrokes it made of them.
 * Each Push helper fills a zeroed SDL_Event of one type and queues it. cSdlInput builds the
 * manager over a fake host. Tests assert that Init succeeded, then alternate pushes with Frame
 * calls, each of which runs one Update. Events queued after a frame are only seen by the next
 * Frame, so the order of pushes and frames is what each test checks.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "platform/input/cSdlInputSystem.h"
#include "support/FakeInput.h"

namespace {

// Indices of the state blocks passed to Block and GetMovement.
constexpr int kKeys = cInputManager::kKeyboardBlock;
constexpr int kMouse = cInputManager::kMouseBlock;

// SDL_PushEvent returns 1 when the event was queued. A fatal ASSERT here only leaves this helper,
// so the calling test goes on after a failed push.
void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }

void PushKey(Uint32 type, SDL_Scancode scancode, Uint16 modifiers = KMOD_NONE) {
  // Zero-initialised, so every field the helper does not set, such as repeat, reads as 0.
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

// preciseY carries fractional notches. The mouse test pushes one normal notch and half a flipped
// one of -0.5 and expects 180 on the wheel axis.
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
    // The result is kept rather than asserted here, so each test checks it with ASSERT_TRUE before
    // it pushes anything.
    initialised = manager->Init(false);
  }
  ~cSdlInput() {
    // Drops whatever a test left queued, so it cannot reach the manager of the next test.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    exitList.DeleteSingletons();
  }
  // One step of a sixtieth of a second drains the queued events into the blocks.
  void Frame() { manager->Update(1.0f / 60); }
  const cStateBlock& Block(int block) const { return manager->GetBlock(block); }

  cSingletonList exitList;
  cInputManager* manager = nullptr;
  bool initialised = false;
};

}  // namespace

// Every scancode goes down in one frame and up in the next. Its code in the keyboard block comes
// from the table, where right-hand and keypad keys sit 128 above their main key, e.g. Return 28
// and keypad Enter 156.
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
    // The virtual "any key" entry reads 1 in the frame where any listed key went down.
    EXPECT_EQ(input.Block(cInputManager::kVirtualKeyBlock).current[cInputManager::kAnyKey], 1);
    PushKey(SDL_KEYUP, test.scancode);
    input.Frame();
    EXPECT_TRUE(input.Block(kKeys).IsReleased(test.keyCode));
  }
}

namespace {

// SDL's text input queues the text a key typed right after the key's own event.
void PushText(const char* text) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // SDL_strlcpy cuts the text to fit the fixed event buffer and always terminates it.
  SDL_strlcpy(event.text.text, text, sizeof event.text.text);
  Push(event);
}

void PushRepeat(SDL_Scancode scancode) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.scancode = scancode;
  // A non-zero repeat marks the system's auto-repeat rather than a fresh press.
  event.key.repeat = 1;
  Push(event);
}

// An event of the keyboard as SDL queues it.
struct KeyboardEvent {
  // text is only used for SDL_TEXTINPUT events, and modifiers only for plain key events: PushAll
  // sends repeats with no modifiers.
  Uint32 type;
  SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN;
  const char* text = "";
  Uint16 modifiers = KMOD_NONE;
  bool repeat = false;
};

// The type is checked before the repeat flag, so a text event marked as a repeat still queues its
// text.
void PushAll(const std::vector<KeyboardEvent>& events) {
  for (const KeyboardEvent& event : events) {
    if (event.type == SDL_TEXTINPUT) {
      PushText(event.text);
    } else if (event.repeat) {
      PushRepeat(event.scancode);
    } else {
      PushKey(event.type, event.scancode, event.modifiers);
    }
  }
}

}  // namespace

// Each key keeps the text SDL's text input made of it from the system's layout, in the order
// typed: the text binds to the key event queued just before it. The system's auto-repeat, a key
// held with Ctrl and keys that make no text type nothing; text with no key event before it (an
// input method's) is a keystroke of its own.
TEST(SdlInputThreadTest, EachKeystrokeTypesTheTextTheSystemMadeOfIt) {
  // Short names keep each case's event list on a few lines.
  constexpr Uint32 down = SDL_KEYDOWN, up = SDL_KEYUP, text = SDL_TEXTINPUT;
  struct Case {
    const char* name;
    std::vector<KeyboardEvent> events;
    // One entry per keystroke in the order made, with 0 where a keystroke has text but no key.
    std::vector<uint8_t> keyCodes;
    std::vector<std::u16string> texts;
  };
  const Case cases[] = {
      {"Shift let go before the next key, a key tapped twice",
       {{down, SDL_SCANCODE_LSHIFT, "", KMOD_LSHIFT}, {down, SDL_SCANCODE_A, "", KMOD_LSHIFT}, {text, {}, "A"},
        {up, SDL_SCANCODE_A}, {up, SDL_SCANCODE_LSHIFT}, {down, SDL_SCANCODE_B}, {text, {}, "b"}, {up, SDL_SCANCODE_B},
        {down, SDL_SCANCODE_B}, {text, {}, "b"}},
       {DIK_LSHIFT, DIK_A, DIK_B, DIK_B},
       {u"", u"A", u"b", u"b"}},
      {"a German layout's letters",
       {{down, SDL_SCANCODE_LEFTBRACKET}, {text, {}, "\xC3\xBC"}, {down, SDL_SCANCODE_MINUS}, {text, {}, "\xC3\x9F"}},
       {DIK_LBRACKET, DIK_MINUS},
       {u"\u00FC", u"\u00DF"}},
      {"a dead key, then the letter it makes",
       {{down, SDL_SCANCODE_LEFTBRACKET}, {up, SDL_SCANCODE_LEFTBRACKET}, {down, SDL_SCANCODE_E},
        {text, {}, "\xC3\xAA"}},
       {DIK_LBRACKET, DIK_E},
       {u"", u"\u00EA"}},
      {"text in two events for one key", {{down, SDL_SCANCODE_A}, {text, {}, "\xD7\xA9"}, {text, {}, "\xD7\x9C"}},
       {DIK_A}, {u"\u05E9\u05DC"}},
      {"the system's auto-repeat", {{down, SDL_SCANCODE_C}, {text, {}, "c"}, {down, SDL_SCANCODE_C, "", 0, true},
       {text, {}, "c"}}, {DIK_C}, {u"c"}},
      {"Ctrl with a key", {{down, SDL_SCANCODE_LCTRL, "", KMOD_LCTRL}, {down, SDL_SCANCODE_1, "", KMOD_LCTRL},
       {text, {}, "1"}}, {DIK_LCONTROL, DIK_1}, {u"", u""}},
      {"AltGr as Ctrl and Alt", {{down, SDL_SCANCODE_Q, "", KMOD_LCTRL | KMOD_LALT}, {text, {}, "@"}}, {DIK_Q}, {u"@"}},
      {"keys that make no text", {{down, SDL_SCANCODE_TAB}, {down, SDL_SCANCODE_ESCAPE}, {down, SDL_SCANCODE_LEFT}},
       {DIK_TAB, DIK_ESCAPE, DIK_LEFT}, {u"", u"", u""}},
      {"an input method's text after the key went up",
       {{down, SDL_SCANCODE_N}, {up, SDL_SCANCODE_N}, {text, {}, "\xE4\xB8\xAD"}},
       {DIK_N, 0},
       {u"", u"\u4E2D"}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A fresh manager per case, so no keys held or text from an earlier case carry over.
    cSdlInput input;
    ASSERT_TRUE(input.initialised);
    PushAll(test.events);
    // All of a case's events go through one frame, so each text event follows the key event it
    // binds to.
    input.Frame();
    std::vector<uint8_t> keyCodes;
    std::vector<std::u16string> texts;
    for (const cInputManager::cKeystroke& stroke : input.manager->GetKeystrokes()) {
      keyCodes.push_back(stroke.keyCode);
      texts.push_back(stroke.text);
    }
    EXPECT_EQ(keyCodes, test.keyCodes);
    EXPECT_EQ(texts, test.texts);
  }
}

// Text queued after the keystrokes were taken does not reach back to them: it comes as a keystroke
// without a key.
TEST(SdlInputThreadTest, TextQueuedAfterAReadIsAKeystrokeOfItsOwn) {
  // The key goes in one frame and its text only in the next, after that frame's keystrokes were
  // taken.
  cSdlInput input;
  ASSERT_TRUE(input.initialised);
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  input.Frame();
  PushText("a");
  input.Frame();
  // Only the second frame's keystroke is listed, so GetKeystrokes holds the keystrokes of the
  // latest frame.
  ASSERT_EQ(input.manager->GetKeystrokes().size(), 1u);
  EXPECT_EQ(input.manager->GetKeystrokes()[0].keyCode, 0);
  EXPECT_EQ(input.manager->GetKeystrokes()[0].text, u"a");
  // The key itself stays held, since no key-up was pushed.
  EXPECT_TRUE(input.Block(kKeys).IsDown(DIK_A));
}

TEST(SdlInputThreadTest, MouseEventsReachTheMouseBlock) {
  cSdlInput input;
  ASSERT_TRUE(input.initialised);
  // The pointer enters the window first; the last part of the test shows that presses made after
  // it leaves are not latched.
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
  // The device's button 0 is never pressed, because SDL's middle and right buttons map to 2 and 1.
  EXPECT_FALSE(mouse.IsDown(0));
  // The right button went down and up within one frame, yet it still shows as pressed in that
  // frame; the release shows in the next one.
  EXPECT_TRUE(mouse.IsPressed(1));
  EXPECT_TRUE(mouse.IsPressed(2));
  const D3DXVECTOR3& movement = input.manager->GetMovement(kMouse);
  // The relative motions add up over the frame: 7 + 1 = 8 and -2 + 1 = -1.
  EXPECT_EQ(movement.x, 8);
  EXPECT_EQ(movement.y, -1);
  // One notch plus half a notch pushed as -0.5 with flipped direction give 180.
  EXPECT_EQ(movement.z, 180);

  // movement is a reference into the manager, so after a frame with no motion it reads 0.
  input.Frame();
  EXPECT_TRUE(mouse.IsReleased(1));
  EXPECT_TRUE(mouse.IsDown(2));
  EXPECT_EQ(movement.x, 0);

  PushWindowEvent(SDL_WINDOWEVENT_LEAVE);
  PushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT);
  input.Frame();
  // Two frames pass, so a latched left press would show as held by now.
  input.Frame();
  EXPECT_FALSE(mouse.IsDown(0)) << "a press outside the window is not latched";
}
