#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>

#include "fixtures/FontWriter.h"
#include "platform/input/KeyCodes.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cCamera.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameScene.h"
#include "support/FakeInput.h"
#include "support/UsKeyboardLayout.h"
#include "support/PixelExpect.h"
#include "support/TextGlTestSupport.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"
#include "support/ObjectProbes.h"

namespace {

constexpr uint32_t kBlack = 0xFF000000u;
constexpr int kTolerance = 2;

// The shared text set-up with the font "pix" (8 x 8 cells of "ABCD_" and two letters of other
// layouts) as id 0, a scene of the test's own and scripted keys. Caps Lock is on, so letter keys
// type capitals.
class EditBoxGlTest : public cTextGlTest {
 protected:
  void SetUp() override {
    cTextGlTest::SetUp();
    scene = new cGameScene(services);
    UsePixFont(u"ABCD_\u00C4\u05E9");
    input = std::make_unique<cFakeInput>();
    input->system->keyboard->capsLock = true;
  }
  void TearDown() override {
    // Everything that holds a font lets go before the resources are deleted.
    boxes.clear();
    input.reset();
    cTextGlTest::TearDown();
  }

  cGameEditBox& MakeBox(std::initializer_list<std::pair<const char*, const char*>> properties = {}) {
    boxes.push_back(std::make_unique<cGameEditBox>("box", scene->GetRoot()));
    cGameEditBox& box = *boxes.back();
    box.SetString("font_id", "0");
    for (const auto& [name, value] : properties) box.SetString(name, value);
    box.SetEventHandler("on_change", MakeCall([this](cGameObject*) { ++changes; }));
    box.SetEventHandler("on_enter", MakeCall([this](cGameObject*) { ++enters; }));
    return box;
  }
  // Holds exactly these keys for one input pass.
  void HoldKeys(std::initializer_list<uint8_t> keyCodes) {
    input->system->keyboard->keys = {};
    for (uint8_t keyCode : keyCodes) input->system->keyboard->keys[keyCode] = 0x80;
    input->Frame();
    scene->ProcessInput();
  }

  // The presses a device that counts them hands out for one input pass, with the keys down.
  void Press(std::initializer_list<cKeyboardDevice::cPress> presses, std::initializer_list<uint8_t> held) {
    input->system->keyboard->presses = presses;
    HoldKeys(held);
  }

  cGameScene* scene = nullptr;
  std::unique_ptr<cFakeInput> input;
  std::vector<std::unique_ptr<cGameEditBox>> boxes;
  int changes = 0;
  int enters = 0;
};

}  // namespace

// Keys down together type in key-code order: A, C, B.
TEST_F(EditBoxGlTest, TypingKeepsTheFontsCharactersUpToTheLimit) {
  struct Case {
    const char* name;
    const char* maxLength;
    std::initializer_list<uint8_t> keys;
    std::u16string text;
  };
  const Case cases[] = {
      {"three keys into a limit of two", "2", {DIK_A, DIK_B, DIK_C}, u"AC"},
      {"characters without a glyph are dropped", "22", {DIK_A, DIK_E, DIK_1}, u"A"},
      {"a negative limit keeps nothing", "-3", {DIK_A}, u""},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cGameEditBox& box = MakeBox({{"max_length", test.maxLength}});
    changes = 0;
    HoldKeys(test.keys);
    EXPECT_EQ(box.GetText(), test.text);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(box.GetRepeatTimer(), 0.25f);
    HoldKeys({});
    boxes.clear();
  }
  EXPECT_EQ(cGameEditBox::kDefaultMaxLength, 22);
}

// A held key repeats once the delay has run out; letting go of backspace ends the delay.
TEST_F(EditBoxGlTest, BackspaceRemovesTheLastCharacterAndRepeats) {
  cGameEditBox& box = MakeBox({{"text", "ABC"}});
  changes = 0;
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetText(), u"AB");
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetText(), u"AB") << "before the delay";
  box.Update(0.3f);
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetText(), u"A");
  EXPECT_EQ(changes, 2);
  HoldKeys({});
  EXPECT_EQ(box.GetRepeatTimer(), 0);

  box.SetText(u"");
  changes = 0;
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetText(), u"");
  EXPECT_EQ(changes, 0) << "an empty box does nothing";
}

// Enter held over two passes fires once; the keypad's Enter fires too.
TEST_F(EditBoxGlTest, EnterFiresOnEnterAndTypesNothing) {
  cGameEditBox& box = MakeBox();
  HoldKeys({DIK_RETURN});
  HoldKeys({DIK_RETURN});
  EXPECT_EQ(enters, 1);
  HoldKeys({DIK_NUMPADENTER});
  EXPECT_EQ(enters, 2);
  EXPECT_EQ(box.GetText(), u"");
  EXPECT_EQ(changes, 0);
}

TEST_F(EditBoxGlTest, SettingTheTextFiresOnChange) {
  cGameEditBox& box = MakeBox();
  box.SetString("text", "AB");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(box.GetString("text"), "AB");
  EXPECT_EQ(box.GetTextModel().GetText(), u"AB");
  std::unique_ptr<cGameObject> made(scene->GetFactory().CreateObject("editbox", "made", nullptr));
  ASSERT_NE(dynamic_cast<cGameEditBox*>(made.get()), nullptr);
  EXPECT_STREQ(made->TypeName(), "editbox");
}

// The caret blinks every 0.5 s; shown, it follows the text and shifts a right- or centre-aligned
// box by half its width, so the text stays put.
TEST_F(EditBoxGlTest, TheCaretBlinksAndShiftsAlignedBoxes) {
  struct Case {
    const char* name;
    const char* alignment;
    bool font;
    float caretWidth;
  };
  const Case cases[] = {
      {"right", "r", true, 8},
      {"centre and top", "ct", true, 8},
      {"left", "", true, 0},
      {"right without a font", "r", false, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    boxes.push_back(std::make_unique<cGameEditBox>("box", scene->GetRoot()));
    cGameEditBox& box = *boxes.back();
    if (test.font) box.SetString("font_id", "0");
    box.SetString("alignment", test.alignment);
    D3DXMATRIX place;
    D3DXMatrixTranslation(&place, 10, 20, 0);
    box.SetLocalMatrix(place);
    box.SetString("text", "AB");
    EXPECT_EQ(box.GetLocalMatrix()._41, 10) << "before loading the scene's matrix stays";
    box.OnLoaded();
    EXPECT_EQ(box.GetCaretWidth(), test.caretWidth);

    box.Update(0.01f);
    EXPECT_TRUE(box.IsCaretShown());
    EXPECT_EQ(box.GetBlinkTimer(), 0.5f);
    EXPECT_EQ(box.GetTextModel().GetText(), u"AB_");
    EXPECT_EQ(box.GetLocalMatrix()._41, 10 + test.caretWidth / 2);
    box.Update(0.49f);
    EXPECT_TRUE(box.IsCaretShown());
    box.Update(0.02f);
    EXPECT_FALSE(box.IsCaretShown());
    EXPECT_EQ(box.GetTextModel().GetText(), u"AB");
    EXPECT_EQ(box.GetLocalMatrix()._41, 10);
    boxes.clear();
  }
}

// A hidden caret keeps its room: right-aligned "AB" in a box 24 wide stays at 0 to 16 whether
// the caret shows or not, and the block's laid-out bounds come back after the draw.
TEST_F(EditBoxGlTest, AHiddenCaretKeepsItsRoomAtTheRight) {
  graphics->SetDesignRect(0, 0, 24, 16);
  cGameEditBox& box = MakeBox({{"alignment", "r"}, {"text", "AB"}});
  graphics->SetDesignRect(0, 0, kWidth, kHeight);
  box.OnLoaded();
  ASSERT_EQ(box.GetCaretWidth(), 8);
  RefreshTransforms(&box);
  box.Draw();
  const float laidOutRight = box.GetTextModel().GetTextBlock()->bounds.max.x;
  graphics->Clear(kBlack);
  box.Draw();
  EXPECT_EQ(box.GetTextModel().GetTextBlock()->bounds.max.x, laidOutRight);
  EXPECT_LE(MaxChannelDifference(PixelAt(4, 4), FontGlyphColour(0)), kTolerance);
  EXPECT_LE(MaxChannelDifference(PixelAt(12, 4), FontGlyphColour(1)), kTolerance);
  EXPECT_EQ(PixelAt(20, 4), kBlack);
}

// The presses of one pass are taken in the order made, each with the characters its layout typed;
// an Enter fires with the text typed before it, and the keys after it are taken too unless its
// handler ended the input pass. Keys that type nothing, or only control characters, change nothing.
TEST_F(EditBoxGlTest, KeystrokesAreTakenInTheOrderMade) {
  using cPress = cKeyboardDevice::cPress;
  const auto key = [](uint8_t keyCode) { return cPress{keyCode, UsLayoutText(keyCode, false, true, false)}; };
  struct Case {
    const char* name;
    const char* before;
    const char* maxLength;
    std::initializer_list<cPress> presses;
    std::initializer_list<uint8_t> held;
    std::u16string text;
    int changes;
    const char16_t* entered;
    // The Enter's handler ends the scene's input pass, as a dialog that takes the text does.
    bool enterEndsPass = false;
  };
  const Case cases[] = {
      {"letters, Backspace and Enter in turn", "AB", "22",
       {key(DIK_C), key(DIK_BACK), key(DIK_BACK), key(DIK_A), key(DIK_RETURN), key(DIK_D)}, {}, u"AAD", 2, u"AA"},
      {"an Enter that ends the pass drops the keys after it", "AB", "22",
       {key(DIK_C), key(DIK_BACK), key(DIK_BACK), key(DIK_A), key(DIK_RETURN), key(DIK_D)}, {}, u"AA", 1, u"AA", true},
      {"keys after a refused Enter on an empty box", "", "22", {key(DIK_RETURN), key(DIK_A), key(DIK_B)}, {}, u"AB",
       1, u""},
      {"the limit cuts each letter, Backspace makes room", "AB", "3",
       {key(DIK_C), key(DIK_D), key(DIK_BACK), key(DIK_A)}, {}, u"ABA", 1, nullptr},
      {"a space is kept though the font has no glyph for it", "A", "22", {key(DIK_SPACE), key(DIK_B)}, {}, u"A B", 1,
       nullptr},
      {"letters of other layouts and an input method's text", "A", "22",
       {{DIK_APOSTROPHE, "\xC3\x84"}, {0, "\xD7\xA9"}}, {}, u"A\u00C4\u05E9", 1, nullptr},
      {"keys that type nothing change nothing", "A", "22",
       {key(DIK_LSHIFT), key(DIK_F1), key(DIK_TAB), key(DIK_ESCAPE), key(DIK_LEFT), {DIK_C, ""}}, {DIK_LSHIFT},
       u"A", 0, nullptr},
      {"control characters are not typing", "A", "22",
       {{DIK_TAB, "\t"}, {DIK_ESCAPE, "\x1B"}, {DIK_C, "\x03"}, {DIK_DELETE, "\x7F"}, {0, "\xC2\x85"}}, {}, u"A", 0,
       nullptr},
      {"Backspace tapped twice", "ABC", "22", {key(DIK_BACK), key(DIK_BACK)}, {DIK_BACK}, u"A", 1, nullptr},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cGameEditBox& box = MakeBox({{"max_length", test.maxLength}, {"text", test.before}});
    std::u16string entered;
    enters = changes = 0;
    box.SetEventHandler("on_enter", MakeCall([&](cGameObject*) {
                          entered = box.GetText();
                          ++enters;
                          if (test.enterEndsPass) scene->StopInputPass();
                        }));
    Press(test.presses, test.held);
    EXPECT_EQ(box.GetText(), test.text);
    EXPECT_EQ(changes, test.changes);
    EXPECT_EQ(enters, test.entered != nullptr ? 1 : 0);
    if (test.entered != nullptr) {
      EXPECT_EQ(entered, test.entered);
    }
    HoldKeys({});
    EXPECT_EQ(box.GetText(), test.text) << "nothing is left over for the next pass";
    boxes.clear();
  }
}

// A key that types nothing, pressed while a letter is held, leaves the repeat to the letter.
TEST_F(EditBoxGlTest, KeysThatTypeNothingDoNotTakeTheRepeat) {
  for (const uint8_t nothing : {DIK_TAB, DIK_ESCAPE, DIK_LEFT, DIK_F1}) {
    SCOPED_TRACE(testing::Message() << "key code " << int(nothing));
    cGameEditBox& box = MakeBox();
    HoldKeys({DIK_A});
    changes = 0;
    HoldKeys({DIK_A, nothing});
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.GetRepeatTimer(), 0.25f) << "the delay runs on";
    box.Update(0.3f);
    HoldKeys({DIK_A, nothing});
    EXPECT_EQ(box.GetText(), u"AA");
    HoldKeys({});
    boxes.clear();
  }
}

// The key taken last repeats while it stays down; once it is let go, a key still held from before
// does not take the repeat back.
TEST_F(EditBoxGlTest, TheKeyTakenLastRepeats) {
  cGameEditBox& box = MakeBox({{"text", "ABC"}});
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetText(), u"AB");
  HoldKeys({DIK_BACK, DIK_A});
  EXPECT_EQ(box.GetText(), u"ABA") << "a letter pressed while Backspace is held";
  box.Update(0.3f);
  HoldKeys({DIK_BACK, DIK_A});
  EXPECT_EQ(box.GetText(), u"ABAA");
  box.Update(0.3f);
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetRepeatTimer(), 0) << "the letter let go";
  box.Update(0.3f);
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetText(), u"ABAA");
  HoldKeys({});
  HoldKeys({DIK_BACK});
  EXPECT_EQ(box.GetText(), u"ABA");
}
