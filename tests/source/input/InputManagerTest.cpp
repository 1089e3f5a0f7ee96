/*
 * Tests cInputManager through the cFakeInput harness. Each test sets up the fake keyboard, mouse
 * or joysticks, runs one or more frames with Frame(), and then reads the state blocks, typed text,
 * keystrokes, position or movement the manager produced. Keyboard tests cover the virtual-key
 * block that merges left and right keys, press, hold and release edges across frames, retrying a
 * lost device, and text tied to each key press. The other tests cover a failed Init, where the
 * cursor position comes from, how joystick slots fill, button masking, and a joystick that is lost
 * or cannot be read. Most cases build a fresh harness, so no state carries over except where a
 * frame sequence is the thing under test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "support/DebugCapture.h"
#include "support/FakeInput.h"

namespace {

// Block indexes passed to Block() and GetBlock(): one for raw key codes and one for the merged
// virtual keys.
constexpr int kKeys = cInputManager::kKeyboardBlock;
constexpr int kVirtual = cInputManager::kVirtualKeyBlock;

// Replaces the whole fake key array, so only the listed keys read as down on the next frame. 0x80
// is the high bit DirectInput sets for a held key. An empty list releases every key.
void HoldKeys(cFakeInput& input, const std::vector<uint8_t>& keyCodes) {
  input.system->keyboard->keys = {};
  for (uint8_t keyCode : keyCodes) input.system->keyboard->keys[keyCode] = 0x80;
}

// Joins the current bytes at the given indices, each followed by a space, so one EXPECT compares a
// whole row and a failure shows every value. For example, indices {0, 3} holding 1 and 0 give "1 0
// ".
std::string Bytes(const cStateBlock& block, const std::vector<uint8_t>& indices) {
  std::string text;
  for (uint8_t index : indices) text += std::to_string(block.current[index]) + " ";
  return text;
}

}  // namespace

// Every case holds its keys for one frame and then releases everything for a second frame, so each
// entry must both rise and fall back. "left and right Alt" holds both keys of one pair and still
// expects a single 1. Key code 255 sets only the any-key entry.
TEST(InputManagerTest, VirtualKeysCombineBothKeysOfEachPair) {
  struct Case {
    const char* name;
    std::vector<uint8_t> keys;
    // Entries Enter, Alt, Ctrl, Shift, any key.
    const char* entries;
  };
  const Case cases[] = {
      {"nothing", {}, "0 0 0 0 0 "},
      {"left Shift", {DIK_LSHIFT}, "0 0 0 1 1 "},
      {"right Shift", {DIK_RSHIFT}, "0 0 0 1 1 "},
      {"Enter", {DIK_RETURN}, "1 0 0 0 1 "},
      {"keypad Enter", {DIK_NUMPADENTER}, "1 0 0 0 1 "},
      {"left and right Alt", {DIK_LMENU, DIK_RMENU}, "0 1 0 0 1 "},
      {"right Alt", {DIK_RMENU}, "0 1 0 0 1 "},
      {"left Ctrl", {DIK_LCONTROL}, "0 0 1 0 1 "},
      {"right Ctrl", {DIK_RCONTROL}, "0 0 1 0 1 "},
      {"a letter", {DIK_A}, "0 0 0 0 1 "},
      {"the last key code", {255}, "0 0 0 0 1 "},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cFakeInput input;
    HoldKeys(input, test.keys);
    input.Frame();
    // Entries 0 to 3 and 255 are the five named in the Case comment: Enter, Alt, Ctrl, Shift and
    // any key.
    EXPECT_EQ(Bytes(input.Block(kVirtual), {0, 1, 2, 3, 255}), test.entries);
    // The release frame checks that no entry stays latched after its keys are let go.
    HoldKeys(input, {});
    input.Frame();
    EXPECT_EQ(Bytes(input.Block(kVirtual), {0, 1, 2, 3, 255}), "0 0 0 0 0 ");
  }
}

// A single harness runs all five frames, so each row depends on the frame before it. Shift goes
// down (pressed, both blocks change), stays down (nothing changes), A joins (only the keyboard
// block changes), all keys are let go (released, both change), then nothing happens (no change).
TEST(InputManagerTest, KeysArePressedHeldAndReleasedAcrossFrames) {
  cFakeInput input;
  // Without a working Init the frames would read no device, and every row below would say nothing
  // about edges.
  ASSERT_TRUE(input.initialised);
  struct Frame {
    std::vector<uint8_t> keys;
    bool down, pressed, released, keyboardChanged, virtualChanged;
  };
  const Frame frames[] = {
      {{DIK_LSHIFT}, true, true, false, true, true},
      {{DIK_LSHIFT}, true, false, false, false, false},
      {{DIK_LSHIFT, DIK_A}, true, false, false, true, false},
      {{}, false, false, true, true, true},
      {{}, false, false, false, false, false},
  };
  int number = 0;
  for (const Frame& frame : frames) {
    // Frames are numbered from 1 in the trace.
    SCOPED_TRACE(testing::Message() << "frame " << ++number);
    HoldKeys(input, frame.keys);
    input.Frame();
    const cStateBlock& keys = input.Block(kKeys);
    EXPECT_EQ(keys.IsDown(DIK_LSHIFT), frame.down);
    EXPECT_EQ(keys.IsPressed(DIK_LSHIFT), frame.pressed);
    EXPECT_EQ(keys.IsReleased(DIK_LSHIFT), frame.released);
    EXPECT_EQ(keys.changed, frame.keyboardChanged);
    // On frame 3 the virtual block stays unchanged: A only feeds the any-key entry, and Shift
    // already holds it at 1.
    EXPECT_EQ(input.Block(kVirtual).changed, frame.virtualChanged);
  }
}

// Key code 255 is held, yet the keyboard block's change flag stays false while the virtual any-key
// entry still counts the key. The keyboard change check leaves out the last key code.
TEST(InputManagerTest, KeyboardChangeIgnoresTheLastKeyCode) {
  cFakeInput input;
  HoldKeys(input, {255});
  input.Frame();
  EXPECT_FALSE(input.Block(kKeys).changed);
  EXPECT_EQ(input.Block(kVirtual).current[cInputManager::kAnyKey], 1);
}

// The fake fails the given number of reads and acquisitions before succeeding. Both failure paths
// stop at five acquisitions. When acquisition never succeeds, the block keeps what the failed read
// gave, so A is not down. When acquisition works but reads keep failing, the manager also gives up
// after five tries.
TEST(InputManagerTest, FailedKeyboardReadsAreRetriedAfterAcquiring) {
  struct Case {
    const char* name;
    int failedReads;
    int failedAcquisitions;
    bool keyDown;
    int acquisitions;
  };
  const Case cases[] = {
      {"read succeeds", 0, 0, true, 0},
      {"lost, acquired again", 1, 0, true, 1},
      {"lost, acquired on the fourth try", 1, 3, true, 4},
      {"cannot be acquired: the failed read's state", 100, 100, false, 5},
      {"acquired but never readable: given up", 100, 0, false, 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cFakeInput input;
    HoldKeys(input, {DIK_A});
    // These script counters drive the fake keyboard's failures for this frame only. acquisitions
    // counts the attempts the manager made.
    input.system->keyboard->script.failedReads = test.failedReads;
    input.system->keyboard->script.failedAcquisitions = test.failedAcquisitions;
    input.Frame();
    EXPECT_EQ(input.Block(kKeys).IsDown(DIK_A), test.keyDown);
    EXPECT_EQ(input.system->keyboard->script.acquisitions, test.acquisitions);
  }
}

// Each key down gives the text the system's layout typed when it went down, in key-code order,
// for as long as it stays down.
TEST(InputManagerTest, TypedTextIsWhatEachKeyDownTypedAtItsPress) {
  // Presses arrive in the first frame, then only the keys in held stay down for a second frame,
  // and the text is read after that. In the "every key down" case the presses come in the order B,
  // Space, Q, but the expected text is "qb " because DIK_Q (0x10) < DIK_B (0x30) < DIK_SPACE
  // (0x39).
  struct Case {
    const char* name;
    std::vector<cKeyboardDevice::cPress> presses;
    // Held after the presses, for a second frame.
    std::vector<uint8_t> held;
    std::u16string text;
  };
  const Case cases[] = {
      {"no key", {}, {}, u""},
      {"a key of another layout", {{DIK_LBRACKET, "\xC3\xBC"}}, {DIK_LBRACKET}, u"\u00FC"},
      {"a Hebrew letter", {{DIK_A, "\xD7\xA9"}}, {DIK_A}, u"\u05E9"},
      {"every key down, in key-code order", {{DIK_B, "b"}, {DIK_SPACE, " "}, {DIK_Q, "q"}},
       {DIK_B, DIK_SPACE, DIK_Q}, u"qb "},
      {"a key let go gives nothing", {{DIK_A, "a"}, {DIK_B, "b"}}, {DIK_B}, u"b"},
      {"keys that type nothing", {{DIK_LSHIFT, ""}, {DIK_TAB, ""}, {DIK_F1, ""}}, {DIK_LSHIFT, DIK_TAB, DIK_F1}, u""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cFakeInput input;
    std::vector<uint8_t> pressed;
    for (const cKeyboardDevice::cPress& press : test.presses) pressed.push_back(press.keyCode);
    HoldKeys(input, pressed);
    input.system->keyboard->presses = test.presses;
    input.Frame();
    HoldKeys(input, test.held);
    input.Frame();
    // The text starts non-empty, which shows that GetTypedText overwrites it, even to empty. The
    // return value says only whether any text came out.
    std::u16string text = u"left over";
    EXPECT_EQ(input.manager->GetTypedText(text), !test.text.empty());
    EXPECT_EQ(text, test.text);
  }
}

// Each keystroke types what its own key event typed, in the order of the presses; keys whose
// press only the states show (a device that counts no presses) come after and type nothing.
TEST(InputManagerTest, KeystrokesTypeWhatTheirOwnPressTyped) {
  using cPress = cKeyboardDevice::cPress;
  // keys are the states held during the frame, keyCodes is the expected keystroke order, and
  // countsPresses false makes the fake report no press events at all.
  struct Case {
    const char* name;
    std::vector<cPress> presses;
    std::vector<uint8_t> keys;
    std::vector<uint8_t> keyCodes;
    std::u16string text;
    bool countsPresses = true;
  };
  // Keystrokes from press events come first, in press order; keys seen down only in the states
  // follow in key-code order. In "a press only the states show", B comes from its press, then A
  // (0x1E) and LSHIFT (0x2A) follow. With no press counting, the order is A (0x1E), LSHIFT (0x2A),
  // B (0x30). A press with key code 0 still gives a keystroke that carries its text.
  const Case cases[] = {
      {"Shift let go before the next key", {{DIK_LSHIFT, ""}, {DIK_A, "A"}, {DIK_B, "b"}}, {DIK_A, DIK_B, DIK_LSHIFT},
       {DIK_LSHIFT, DIK_A, DIK_B}, u"Ab"},
      {"letters of other layouts", {{DIK_LBRACKET, "\xC3\xBC"}, {DIK_2, "\xC3\xA9"}, {DIK_MINUS, "\xC3\x9F"}}, {},
       {DIK_LBRACKET, DIK_2, DIK_MINUS}, u"\u00FC\u00E9\u00DF"},
      {"a dead key, then the letter it makes", {{DIK_LBRACKET, ""}, {DIK_E, "\xC3\xAA"}}, {}, {DIK_LBRACKET, DIK_E},
       u"\u00EA"},
      {"text an input method gave without a key", {{DIK_A, "a"}, {0, "\xE4\xB8\xAD\xE6\x96\x87"}}, {}, {DIK_A, 0},
       u"a\u4E2D\u6587"},
      {"a key tapped twice counts twice", {{DIK_BACK, ""}, {DIK_BACK, ""}}, {DIK_BACK}, {DIK_BACK, DIK_BACK}, u""},
      {"the order of the presses, not of the key codes", {{DIK_RETURN, ""}, {DIK_B, "b"}, {DIK_A, "a"}},
       {DIK_A, DIK_B, DIK_RETURN}, {DIK_RETURN, DIK_B, DIK_A}, u"ba"},
      {"a press only the states show comes after", {{DIK_B, "b"}}, {DIK_A, DIK_B, DIK_LSHIFT},
       {DIK_B, DIK_A, DIK_LSHIFT}, u"b"},
      {"a device that counts no presses", {}, {DIK_B, DIK_A, DIK_LSHIFT}, {DIK_A, DIK_LSHIFT, DIK_B}, u"", false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cFakeInput input;
    HoldKeys(input, test.keys);
    input.system->keyboard->presses = test.presses;
    input.system->keyboard->countsPresses = test.countsPresses;
    input.Frame();
    std::vector<uint8_t> keyCodes;
    // Only the key codes are compared, in the order GetKeystrokes returns them.
    for (const cInputManager::cKeystroke& stroke : input.manager->GetKeystrokes()) keyCodes.push_back(stroke.keyCode);
    EXPECT_EQ(keyCodes, test.keyCodes);
    std::u16string text = u"left over";
    // The text starts as "left over" so the check proves GetNewlyTypedText replaces it, even with
    // empty text.
    EXPECT_EQ(input.manager->GetNewlyTypedText(text), !test.text.empty());
    EXPECT_EQ(text, test.text);

    // A frame with every key released must leave the keystroke list empty.
    HoldKeys(input, {});
    input.Frame();
    EXPECT_TRUE(input.manager->GetKeystrokes().empty()) << "each keystroke is there for one frame";
  }
}

// Each case breaks one part of the input system. Before Init the fake already holds A and mouse
// button 0, so reading any device after the failure would show up below. Init must return false,
// print no debug text and add no host listeners.
TEST(InputManagerTest, InitFailsQuietlyAndLeavesNoInput) {
  struct Case {
    const char* name;
    bool starts, hasKeyboard, hasMouse;
  };
  const Case cases[] = {
      {"the input system does not start", false, true, true},
      {"no keyboard", true, false, true},
      {"no mouse", true, true, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cSingletonList exitList;
    auto system = std::make_unique<cFakeInputSystem>();
    system->starts = test.starts;
    system->hasKeyboard = test.hasKeyboard;
    system->hasMouse = test.hasMouse;
    system->keyboard->keys[DIK_A] = 0x80;
    system->mouse->Press(0);
    auto host = std::make_unique<cFakeHost>();
    // The host is moved into the manager, so a raw pointer is kept first to look at its listeners
    // afterwards.
    cFakeHost* hostView = host.get();
    auto* manager = new cInputManager(exitList, std::move(system), std::move(host));
    cDebugCapture debug;
    EXPECT_FALSE(manager->Init(false));
    EXPECT_EQ(debug.Text(), "");
    EXPECT_TRUE(hostView->listeners.empty());
    // Update after the failed Init must still leave keys, mouse buttons and typed text empty.
    manager->Update(0.1f);
    EXPECT_FALSE(manager->GetBlock(kKeys).IsDown(DIK_A));
    EXPECT_FALSE(manager->GetBlock(cInputManager::kMouseBlock).IsDown(0));
    std::u16string text;
    EXPECT_FALSE(manager->GetTypedText(text));
  }
}

// Right after Init the position is the host's cursor (12, 34). After one Update it is the last
// mouse move (56, 78), and z stays 0.
TEST(InputManagerTest, CursorPositionComesFromTheSystemCursorThenTheLastMouseMove) {
  cSingletonList exitList;
  auto host = std::make_unique<cFakeHost>();
  host->cursor = {12, 34};
  host->lastMouseMove = {56, 78};
  auto* manager = new cInputManager(exitList, std::make_unique<cFakeInputSystem>(), std::move(host));
  ASSERT_TRUE(manager->Init(false));
  // position refers into the manager, so the same reference shows the value each later Update
  // writes.
  const D3DXVECTOR3& position = manager->GetPosition(cInputManager::kMouseBlock);
  EXPECT_EQ(position.x, 12);
  EXPECT_EQ(position.y, 34);
  manager->Update(0.1f);
  EXPECT_EQ(position.x, 56);
  EXPECT_EQ(position.y, 78);
  EXPECT_EQ(position.z, 0);
}

// opened lists every index the manager asked to open, up to four; a fifth attached joystick is
// never asked for. An index that cannot be opened leaves its slot empty, and a joystick after it
// may be opened but is never polled. With {true, false, true}, index 2 is opened but polled 0
// times.
TEST(InputManagerTest, JoysticksFillTheirSlotsUpToTheFirstEmptyOne) {
  struct Case {
    const char* name;
    std::vector<bool> attached;
    std::vector<int> opened;
    // Polls per joystick after one frame (-1: none attached there or not opened).
    std::vector<int> polls;
  };
  const Case cases[] = {
      {"one", {true}, {0}, {1}},
      {"at most four", {true, true, true, true, true}, {0, 1, 2, 3}, {1, 1, 1, 1, -1}},
      {"one that cannot be opened hides the ones after it", {true, false, true}, {0, 1, 2}, {1, -1, 0}},
      {"the first cannot be opened", {false, true}, {0, 1}, {-1, 0}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cFakeInput input(test.attached);
    input.Frame();
    EXPECT_EQ(input.system->openedJoysticks, test.opened);
    for (size_t index = 0; index < test.polls.size(); ++index) {
      cFakeJoystick* joystick = input.system->joysticks[index];
      // -1 stands for an index that was never asked for or has no joystick object, as in the Case
      // comment.
      const bool opened = index < test.opened.size() && joystick != nullptr;
      EXPECT_EQ(opened ? joystick->polls : -1, test.polls[index]) << "joystick " << index;
      if (opened) {
        // Every opened joystick ends with the same three axis values, even one that was never
        // polled.
        EXPECT_EQ(joystick->axes, (std::array<int32_t, 3>{-10, 10, 1000}));
      }
    }
  }
}

// Button bytes are masked to the high bit, so 0xFF gives 128 and 0x01 gives 0. Entry 255 is the
// any-button entry. The x and y axes pass straight through as the slot's movement.
TEST(InputManagerTest, JoystickButtonsAreMaskedAndAxesBecomeTheSlotMovement) {
  cFakeInput input({true});
  cFakeJoystick& joystick = *input.system->joysticks[0];
  const int slot = cInputManager::kFirstJoystickBlock;
  joystick.state.x = -10;
  joystick.state.y = 7;
  joystick.state.buttons[0] = 0xFF;
  joystick.state.buttons[1] = 0x01;
  joystick.state.buttons[31] = 0x80;
  input.Frame();
  const cStateBlock& block = input.Block(slot);
  EXPECT_EQ(Bytes(block, {0, 1, 31, 255}), "128 0 128 128 ");
  EXPECT_EQ(input.manager->GetMovement(slot).x, -10);
  EXPECT_EQ(input.manager->GetMovement(slot).y, 7);

  // Only buttons 0 to 15 count as "any button".
  joystick.state.buttons = {};
  // Button 16 alone leaves the any-button entry at 0. Adding button 15 sets it to 0x80, since only
  // buttons 0 to 15 count.
  joystick.state.buttons[16] = 0x80;
  input.Frame();
  EXPECT_EQ(Bytes(block, {0, 16, 255}), "0 128 0 ");
  joystick.state.buttons[15] = 0x80;
  input.Frame();
  EXPECT_EQ(block.current[255], 0x80);
}

// Two frames set up a block whose current and previous values differ (button 2, then buttons 2 and
// 3).
TEST(InputManagerTest, LostJoystickKeepsItsStateAndFailedReadGivesZeroes) {
  cFakeInput input({true});
  cFakeJoystick& joystick = *input.system->joysticks[0];
  const int slot = cInputManager::kFirstJoystickBlock;
  joystick.state.x = 10;
  joystick.state.buttons[2] = 0x80;
  input.Frame();
  joystick.state.buttons[3] = 0x80;
  input.Frame();
  // This is a copy, because the block the reference points at is overwritten by the next frame.
  const cStateBlock before = input.Block(slot);
  const int acquisitionsAtStart = joystick.acquisitions;

  // A failed poll keeps the old current and previous bytes and the old movement, and makes one new
  // acquisition attempt.
  joystick.pollSucceeds = false;
  joystick.state = {};
  input.Frame();
  EXPECT_EQ(input.Block(slot).current, before.current);
  EXPECT_EQ(input.Block(slot).previous, before.previous);
  EXPECT_EQ(input.manager->GetMovement(slot).x, 10);
  EXPECT_EQ(joystick.acquisitions, acquisitionsAtStart + 1);

  joystick.pollSucceeds = true;
  // A poll that succeeds followed by a failed read gives all-zero state. Button 2 therefore shows
  // as released even though the fake still holds it, movement drops to 0, and one more acquisition
  // follows.
  joystick.readSucceeds = false;
  joystick.state.x = 10;
  joystick.state.buttons[2] = 0x80;
  input.Frame();
  EXPECT_TRUE(input.Block(slot).IsReleased(2));
  EXPECT_EQ(input.manager->GetMovement(slot).x, 0);
  EXPECT_EQ(joystick.acquisitions, acquisitionsAtStart + 2);
}
