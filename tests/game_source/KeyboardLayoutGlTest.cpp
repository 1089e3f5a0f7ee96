#include <X11/Xlib.h>
#include <gtest/gtest.h>
// Xlib's event type of that name would rename cHeadlessGame::KeyPress, declared below.
#undef KeyPress

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/FontWriter.h"
#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameEditBox.h"
#include "source/input/cInputManager.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "support/ObjectProbes.h"
#include "support/ResourceFixtures.h"
#include "support/TempFolder.h"
#include "support/cHeadlessGame.h"
#include "support/cXvfbScreen.h"

// Typing in a real X window on a screen of its own (Xvfb), as a player does on a desktop with the
// keyboard layout of another country: the layout is loaded into the X server while the game runs
// and xdotool presses the layout's own keys, so the characters come from the system's layout
// (and its dead keys), not from the key codes.

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr auto kPatience = std::chrono::seconds(10);

bool RunCommand(const std::string& command) { return std::system(command.c_str()) == 0; }

// The X server's keyboard takes the layout (an XKB layout name: "de", "fr", "il", ..., a variant
// in brackets as XKB writes it: "ro(std)"). The game stays connected meanwhile, so the server
// keeps it: a server with no clients left resets.
bool LoadLayout(const std::string& display, const std::string& layout) {
  return RunCommand("setxkbmap -layout '" + layout + "' -print | xkbcomp -w 0 - " + display);
}

// Whether the keysym (an X name: "udiaeresis") is on a key of the server's layout: xdotool would
// otherwise lend it a spare key of its own for the moment, bypassing the layout.
bool LayoutHasKey(const std::string& display, const std::string& keysym) {
  Display* connection = XOpenDisplay(display.c_str());
  if (connection == nullptr) return false;
  const bool found = XKeysymToKeycode(connection, XStringToKeysym(keysym.c_str())) != 0;
  XCloseDisplay(connection);
  return found;
}

// Presses and lets go of each key in turn (X keysym names, "shift+j" for combinations); xdotool
// returns once the server has them, before the game reads them.
bool PressKeys(const std::string& display, const std::string& keys) {
  return RunCommand("DISPLAY=" + display + " xdotool key --delay 40 " + keys);
}

// The game full screen on an X screen of its own, the pointer over it (without a window manager
// the keys go to the window under the pointer).
class cLayoutScreen {
 public:
  cLayoutScreen() {
    if (screen.Display().empty()) return;
    game = std::make_unique<cHeadlessGame>(cHeadlessGame::eWindow::kRealWindow);
    RunCommand("DISPLAY=" + screen.Display() + " xdotool mousemove 512 384");
  }

  // Frames until the condition holds, at most kPatience of real time: the keys come through the
  // X server.
  bool FramesUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      game->Frame(kFrame);
    }
    return true;
  }

  // Frames until the keyboard has seen the key go down.
  bool FramesUntilKeyPressed(uint8_t keyCode) {
    return FramesUntil(
        [keyCode] { return GetInputManager()->GetBlock(cInputManager::kKeyboardBlock).IsPressed(keyCode); });
  }

  cXvfbScreen screen{1024, 768};
  std::unique_ptr<cHeadlessGame> game;
};

struct LayoutCase {
  const char* name;
  const char* layout;
  // Keysyms of the layout's own keys for the letters of other countries.
  std::vector<std::string> layoutKeys;
  // What xdotool presses.
  std::string keys;
  std::u16string typed;
};

cGameEditBox* NameBox() {
  return dynamic_cast<cGameEditBox*>(GetEditBoxDialog()->FindChildByPath("window_profile_small_q/edit_box"));
}

}  // namespace

// Names typed at the name prompt under the layouts of European countries are shown and accepted
// exactly, letters of dead keys, AltGr and Caps Lock too, as are the ASCII signs, and the keys
// after an Enter refused on an empty prompt stay. The picture of each prompt is saved to be looked
// at.
TEST(KeyboardLayoutGlTest, NamesTypedUnderOtherLayoutsAreKeptExactly) {
  const LayoutCase cases[] = {
      {"German", "de", {"udiaeresis", "ssharp"}, "J udiaeresis r g e n", u"J\u00FCrgen"},
      {"German sharp s and umlauts", "de", {"ssharp", "Odiaeresis"}, "W e i ssharp space Odiaeresis l",
       u"Wei\u00DF \u00D6l"},
      {"French", "fr", {"eacute"}, "Z o eacute", u"Zo\u00E9"},
      {"French dead keys", "fr", {"eacute", "dead_circumflex", "dead_diaeresis"},
       "J eacute r dead_circumflex o m e space N o dead_diaeresis e l", u"J\u00E9r\u00F4me No\u00EBl"},
      {"Spanish", "es", {"ntilde"}, "P e ntilde a", u"Pe\u00F1a"},
      {"Polish AltGr", "pl", {"Lstroke"}, "Lstroke u k a s z", u"\u0141ukasz"},
      {"Czech", "cz", {"rcaron", "aacute"}, "D v o rcaron aacute k", u"Dvo\u0159\u00E1k"},
      {"Hungarian", "hu", {"odoubleacute"}, "G y odoubleacute z odoubleacute", u"Gy\u0151z\u0151"},
      {"Turkish", "tr", {"Scedilla", "udiaeresis"}, "Scedilla udiaeresis k r udiaeresis",
       u"\u015E\u00FCkr\u00FC"},
      // Romanian's S and T with a comma below: AltGr letters of the default layout, keys of their
      // own (beside L) in the standard one.
      {"Romanian AltGr", "ro", {"U0218"}, "U0218 t e f a n", u"\u0218tefan"},
      {"Romanian standard", "ro(std)", {"U021A", "abreve"}, "U021A a r abreve", u"\u021Aar\u0103"},
      // Under Caps Lock the sharp s key types the capital sharp s.
      {"German Caps Lock", "de", {"Caps_Lock", "ssharp"}, "Caps_Lock s t r a ssharp e Caps_Lock",
       u"STRA\u1E9EE"},
      {"ASCII signs", "us", {}, "a dollar b asciicircum c grave asciitilde braceleft braceright",
       u"a$b^c`~{}"},
      {"French dead circumflex alone", "fr", {"dead_circumflex"}, "dead_circumflex space", u"^"},
      {"keys after a refused Enter", "us", {}, "Return M i a r o", u"Miaro"},
  };
  cLayoutScreen play;
  ASSERT_NE(play.game, nullptr) << "no X screen: " << play.screen.Error();
  const std::string& display = play.screen.Display();
  play.game->TextRenderer().RegisterFont(0, "demo_font");
  CreateSharedDialogs();
  play.game->Frame(kFrame);
  ASSERT_NE(GetEditBoxDialog(), nullptr);
  cGameEditBox* box = NameBox();
  ASSERT_NE(box, nullptr);
  std::optional<std::u16string> accepted;
  const cObjectDelegateRef onAccept = MakeCall([&](cGameObject*) { accepted = box->GetText(); });
  for (const LayoutCase& test : cases) {
    SCOPED_TRACE(test.name);
    ASSERT_TRUE(LoadLayout(display, test.layout));
    for (const std::string& key : test.layoutKeys) ASSERT_TRUE(LayoutHasKey(display, key)) << key;
    accepted.reset();
    ShowEditDialog(u"New player", u"Enter your name:", "", onAccept, {}, {});
    ASSERT_TRUE(play.FramesUntil([] { return GetEditBoxDialog()->GetState() == cGameWindow::kWorking; }));

    ASSERT_TRUE(PressKeys(display, test.keys));
    EXPECT_TRUE(play.FramesUntil([&] { return box->GetText() == test.typed; }))
        << "the box holds \"" << ToUtf8(box->GetText()) << "\"";
    std::string file = std::string("keyboard_layout_") + test.name;
    for (char& c : file) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    play.game->SaveScreenshot(file);
    ASSERT_TRUE(PressKeys(display, "Return"));
    EXPECT_TRUE(play.FramesUntil([&] { return accepted.has_value(); }));
    EXPECT_EQ(accepted, test.typed);
    EXPECT_TRUE(play.FramesUntil([] { return !GetEditBoxDialog()->IsVisible(); }));
  }
  CloseSharedDialogs();
}

// Keys that type nothing are no typing: Tab, the arrows and Ctrl with a letter leave the box and
// its events alone, and Escape cancels the prompt with the text as it was.
TEST(KeyboardLayoutGlTest, KeysThatTypeNothingLeaveTheNameAlone) {
  cLayoutScreen play;
  ASSERT_NE(play.game, nullptr) << "no X screen: " << play.screen.Error();
  const std::string& display = play.screen.Display();
  ASSERT_TRUE(LoadLayout(display, "de"));
  play.game->TextRenderer().RegisterFont(0, "demo_font");
  CreateSharedDialogs();
  play.game->Frame(kFrame);
  cGameEditBox* box = NameBox();
  ASSERT_NE(box, nullptr);
  int edits = 0, cancels = 0;
  ShowEditDialog(u"New player", u"Enter your name:", "", {}, MakeCall([&](cGameObject*) { ++cancels; }),
                 MakeCall([&](cGameObject*) { ++edits; }));
  ASSERT_TRUE(play.FramesUntil([] { return GetEditBoxDialog()->GetState() == cGameWindow::kWorking; }));
  ASSERT_TRUE(PressKeys(display, "M i a"));
  ASSERT_TRUE(play.FramesUntil([&] { return box->GetText() == u"Mia"; }));
  const int editsTyping = edits;

  const struct {
    const char* keys;
    uint8_t keyCode;
  } nothing[] = {{"Tab", DIK_TAB}, {"Left", DIK_LEFT}, {"ctrl+a", DIK_A}, {"ctrl+udiaeresis", DIK_LBRACKET}};
  for (const auto& key : nothing) {
    SCOPED_TRACE(key.keys);
    ASSERT_TRUE(PressKeys(display, key.keys));
    ASSERT_TRUE(play.FramesUntilKeyPressed(key.keyCode));
    play.game->Frame(kFrame);
    EXPECT_EQ(box->GetText(), u"Mia");
    EXPECT_EQ(edits, editsTyping);
  }
  ASSERT_TRUE(PressKeys(display, "Escape"));
  EXPECT_TRUE(play.FramesUntil([&] { return cancels == 1; }));
  EXPECT_EQ(box->GetText(), u"Mia");
  EXPECT_EQ(edits, editsTyping);
  CloseSharedDialogs();
}

// A box whose font has Hebrew and Cyrillic letters takes them under a Hebrew and a Russian layout,
// kept in the order typed.
TEST(KeyboardLayoutGlTest, AHebrewAndARussianLayoutTypeTheirOwnLetters) {
  const LayoutCase cases[] = {
      {"Hebrew", "il", {"hebrew_shin"}, "hebrew_shin hebrew_lamed hebrew_waw hebrew_finalmem",
       u"\u05E9\u05DC\u05D5\u05DD"},
      {"Russian", "ru", {"Cyrillic_i"}, "Cyrillic_I Cyrillic_ve Cyrillic_a Cyrillic_en", u"\u0418\u0432\u0430\u043D"},
  };
  cTempFolder folder;
  const std::u16string letters = u"\u05E9\u05DC\u05D5\u05DD\u0418\u0432\u0430\u043D";
  WriteTree(FontFiles(GridFont("letters_of_other_scripts", letters, 8, 12)));
  cLayoutScreen play;
  ASSERT_NE(play.game, nullptr) << "no X screen: " << play.screen.Error();
  const std::string& display = play.screen.Display();
  play.game->AddResourceFolder(folder.Path());
  play.game->TextRenderer().RegisterFont(1, "letters_of_other_scripts");
  play.game->AddSceneResource("other_scripts", R"(<editbox name="name" font_id="1" max_length="22"/>)");
  std::unique_ptr<cGameObject> scene{play.game->ApplyScene("other_scripts")};
  ASSERT_NE(scene, nullptr);
  auto* box = dynamic_cast<cGameEditBox*>(play.game->Find("name"));
  ASSERT_NE(box, nullptr);
  for (const LayoutCase& test : cases) {
    SCOPED_TRACE(test.name);
    box->SetText(u"");
    ASSERT_TRUE(LoadLayout(display, test.layout));
    for (const std::string& key : test.layoutKeys) ASSERT_TRUE(LayoutHasKey(display, key)) << key;
    ASSERT_TRUE(PressKeys(display, test.keys));
    EXPECT_TRUE(play.FramesUntil([&] { return box->GetText() == test.typed; }))
        << "the box holds \"" << ToUtf8(box->GetText()) << "\"";
  }
}
