/*
 * Tests the shared OK box, yes/no box and edit dialog in a headless game: how they are made under
 * the default camera, where titles and texts land, and which keys, clicks and repeated shows
 * answer or are ignored. SetUp registers a font, makes the dialogs and runs a frame, then each
 * test shows dialogs through helpers that bind this fixture's members as handlers. Every handler
 * appends its event name to the shared events list, so tests compare that list with what they
 * expect. Loops close the dialogs and run half a second between cases so each case starts from
 * hidden dialogs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cMessageBoxOk.h"
#include "source/windows/cMessageBoxYesNo.h"
#include "source/windows/cShowEditDialog.h"
#include "source/windows/cShowMessageOk.h"
#include "source/windows/cShowMessageYesNo.h"
#include "support/cHeadlessGame.h"

namespace {

using Strings = std::vector<std::string>;

// One handler per dialog event; each notes its name and whether it came with a sender.
class SharedDialogsGlTest : public testing::Test {
 public:
  // Runs one frame after making the dialogs, as the second-call check below does, before any test
  // looks at them.
  void SetUp() override {
    game.TextRenderer().RegisterFont(0, "demo_font");
    CreateSharedDialogs();
    game.Frame();
  }

  struct cHandlers {
    cObjectDelegateRef first, second, third;
  };
  // Binds a member of this fixture as a delegate, so every answer a dialog fires lands in events.
  cObjectDelegateRef Recorder(void (SharedDialogsGlTest::*member)(cGameObject*)) { return MakeDelegate(this, member); }
  void Ok(cGameObject* sender) { Note("ok", sender); }
  void Yes(cGameObject* sender) { Note("yes", sender); }
  void No(cGameObject* sender) { Note("no", sender); }
  void Accept(cGameObject* sender) { Note("accept", sender); }
  void Cancel(cGameObject* sender) { Note("cancel", sender); }
  void Edit(cGameObject* sender) { Note("edit", sender); }
  void Other(cGameObject* sender) { Note("other", sender); }
  // The events but "on_edit": the edit box also takes the keys, and Escape types a character.
  Strings Answers() const {
    Strings answers;
    for (const std::string& event : events) {
      if (event != "edit") answers.push_back(event);
    }
    return answers;
  }
  // Ok(nullptr) adds {"ok"} and Ok(dialog) adds {"ok", "with a sender"}, so a test expecting
  // exactly {"ok"} also checks that no sender came.
  void Note(const std::string& name, cGameObject* sender) {
    events.push_back(name);
    if (sender != nullptr) events.push_back("with a sender");
  }

  void ShowOk(const std::u16string& title = u"Title", const std::u16string& text = u"Text") {
    ShowMessageOk(title, text, Recorder(&SharedDialogsGlTest::Ok));
  }
  void ShowYesNo(const std::u16string& title = u"Title", const std::u16string& text = u"Text") {
    ShowMessageYesNo(title, text, Recorder(&SharedDialogsGlTest::Yes), Recorder(&SharedDialogsGlTest::No));
  }
  // The edit text is UTF-8 while title and text are UTF-16, matching ShowEditDialog's parameters.
  void ShowEdit(const std::string& editText, const std::u16string& title = u"Title",
                const std::u16string& text = u"Text") {
    ShowEditDialog(title, text, editText, Recorder(&SharedDialogsGlTest::Accept), Recorder(&SharedDialogsGlTest::Cancel),
                   Recorder(&SharedDialogsGlTest::Edit));
  }
  // EXPECT_TRUE rather than ASSERT, so a dialog that never reaches kWorking fails the check yet
  // the case goes on.
  void WaitUntilWorking(cGameWindow* dialog) {
    EXPECT_TRUE(game.RunUntil([&] { return dialog->GetState() == cGameWindow::kWorking; }, 1));
  }
  // Presses the keys down together for one frame, then lets them go for one.
  void PressTogether(const std::vector<uint8_t>& keys) {
    // All keys go down in the same frame, which is how the cases below test Return and Escape
    // together.
    for (uint8_t key : keys) game.KeyDown(key);
    game.Frame();
    for (uint8_t key : keys) game.KeyUp(key);
    game.Frame();
  }
  static std::u16string TextAt(cGameWindow* dialog, const std::string& path) {
    auto* text = dynamic_cast<cGameText*>(dialog->FindChildByPath(path));
    // A missing child or one that is not a text object gives a marker string, so a wrong path
    // shows in the failure message instead of crashing.
    return text != nullptr ? text->TextModel().GetText() : u"<no text object>";
  }
  static cGameEditBox* EditBox() {
    return dynamic_cast<cGameEditBox*>(GetEditBoxDialog()->FindChildByPath("window_profile_small_q/edit_box"));
  }

  cHeadlessGame game;
  Strings events;
};

}  // namespace

TEST_F(SharedDialogsGlTest, DialogsAreMadeOnceUnderTheDefaultCameraWithTheirNamesAndSort) {
  cGameObject* camera = game.Scene().GetDefaultCamera();
  const struct {
    cGameWindow* dialog;
    const char* name;
    const char* child;
  } cases[] = {{GetMessageBoxOk(), "Message Box ( Ok )", "window_profile_small/ok"},
               {GetMessageBoxYesNo(), "Message Box (Yes/No )", "window_profile_small/no"},
               {GetEditBoxDialog(), "Edit Box", "window_profile_small_q/edit_box"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.dialog, nullptr);
    EXPECT_EQ(c.dialog->GetName(), c.name);
    EXPECT_EQ(c.dialog->GetParent(), camera);
    EXPECT_FALSE(c.dialog->IsVisible());
    EXPECT_EQ(c.dialog->GetSort(), 200);
    ASSERT_NE(c.dialog->FindChildByPath(c.child), nullptr);
    EXPECT_EQ(c.dialog->FindChildByPath(c.child)->GetSort(), 200);
  }
  // Counts the camera's children before the second call; one frame is run before counting again.
  const size_t children = camera->GetChildren().size();
  CreateSharedDialogs();
  game.Frame();
  EXPECT_EQ(camera->GetChildren().size(), children) << "a second call makes nothing";
  // The OK box pointer stays the same, so the second call neither replaces nor adds a dialog.
  EXPECT_EQ(cases[0].dialog, GetMessageBoxOk());
}

TEST_F(SharedDialogsGlTest, TitlesAndTextsLandOnTheirChildrenWhateverTheirScript) {
  // The empty sample is kept on purpose: the "T:" prefix and ":M" suffix still give title and text
  // distinct strings for it.
  const std::u16string samples[] = {u"Hello", u"\u041F\u0440\u0438\u0432\u0435\u0442", u"\u65E5\u672C\u8A9E",
                                    u"\u05E9\u05DC\u05D5\u05DD", u""};
  for (const std::u16string& sample : samples) {
    const std::u16string title = u"T:" + sample, text = sample + u":M";
    const struct {
      cGameWindow* dialog;
      const char* panel;
    } cases[] = {{GetMessageBoxOk(), "window_profile_small"},
                 {GetMessageBoxYesNo(), "window_profile_small"},
                 {GetEditBoxDialog(), "window_profile_small_q"}};
    ShowOk(title, text);
    ShowYesNo(title, text);
    ShowEdit("x", title, text);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.dialog->GetName());
      EXPECT_TRUE(c.dialog->IsVisible());
      EXPECT_EQ(TextAt(c.dialog, std::string(c.panel) + "/text_title"), title);
      EXPECT_EQ(TextAt(c.dialog, std::string(c.panel) + "/text_window"), text);
    }
    // Closing and running half a second hides every dialog, so the next sample's show starts on
    // hidden dialogs.
    CloseSharedDialogs();
    game.RunFor(0.5f);
  }
  // Only "edit" may appear, since showing the edit dialog sets its text, which fires the previous
  // show's on_edit handler.
  EXPECT_TRUE(events.empty() || events == Strings(events.size(), "edit")) << "closing fires no answer";
}

// Keys on a working dialog, and what a frame with those keys fires.
TEST_F(SharedDialogsGlTest, EnterAndEscapeAnswerEachDialog) {
  const struct {
    const char* dialog;
    std::vector<uint8_t> keys;
    Strings fired;
    bool closes;
  } cases[] = {
      {"ok", {DIK_RETURN}, {"ok"}, true},
      {"ok", {DIK_ESCAPE}, {}, false},
      {"yes/no", {DIK_RETURN}, {"yes"}, true},
      {"yes/no", {DIK_ESCAPE}, {"no"}, true},
      {"yes/no", {DIK_RETURN, DIK_ESCAPE}, {"yes"}, true},
      {"edit", {DIK_RETURN}, {"accept"}, true},
      {"edit", {DIK_ESCAPE}, {"cancel"}, true},
      {"edit", {DIK_RETURN, DIK_ESCAPE}, {"accept"}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dialog << " with " << c.keys.size() << " keys");
    cGameWindow* dialog = nullptr;
    if (std::string(c.dialog) == "ok") {
      ShowOk();
      dialog = GetMessageBoxOk();
    } else if (std::string(c.dialog) == "yes/no") {
      ShowYesNo();
      dialog = GetMessageBoxYesNo();
    } else {
      ShowEdit("Anna");
      dialog = GetEditBoxDialog();
    }
    // Clearing after the wait drops the on_edit that the show itself fired.
    WaitUntilWorking(dialog);
    events.clear();
    PressTogether(c.keys);
    EXPECT_EQ(Answers(), c.fired);
    EXPECT_EQ(dialog->GetState() != cGameWindow::kWorking, c.closes);
    // A closing dialog leaves no modal on top, so both checks follow c.closes together.
    EXPECT_EQ(game.Scene().GetTopModal() == nullptr, c.closes);
    CloseSharedDialogs();
    game.RunFor(0.5f);
  }
}

TEST_F(SharedDialogsGlTest, ButtonsAnswerWithoutASender) {
  const struct {
    const char* button;
    Strings fired;
  } cases[] = {{"window_profile_small/ok", {"ok"}},
               {"window_profile_small/yes", {"yes"}},
               {"window_profile_small/no", {"no"}},
               {"window_profile_small_q/ok", {"accept"}},
               {"window_profile_small_q/cancel", {"cancel"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    ShowOk();
    ShowYesNo();
    ShowEdit("Anna");
    // Shown last, the edit dialog is on top; each case clicks on the dialog it closes first.
    const std::string button = c.button;
    // A path starting with window_profile_small_q belongs to the edit dialog; otherwise "ok" in
    // the path means the OK box and anything else the yes/no box.
    cGameWindow* dialog = button.rfind("window_profile_small_q", 0) == 0 ? static_cast<cGameWindow*>(GetEditBoxDialog())
                          : button.find("ok") != std::string::npos     ? static_cast<cGameWindow*>(GetMessageBoxOk())
                                                                       : GetMessageBoxYesNo();
    // Closing and reopening the chosen dialog lets this case click it after it is working again,
    // whichever dialog was shown last.
    dialog->Close();
    dialog->Open();
    WaitUntilWorking(dialog);
    events.clear();
    game.ClickObject(dialog->FindChildByPath(button));
    EXPECT_EQ(events, c.fired);
    // A button click starts the disappear state rather than hiding at once.
    EXPECT_EQ(dialog->GetState(), cGameWindow::kDisappear);
    CloseSharedDialogs();
    game.RunFor(0.5f);
  }
}

// While the yes/no box appears its answers are ignored, yet a frame with Enter or Escape keeps
// its children from input; the OK box and the edit dialog answer Enter while appearing.
TEST_F(SharedDialogsGlTest, YesNoAnswersOnlyWhileWorkingButSwallowsItsChildrensInputOnKeyFrames) {
  // Not waited on, so the yes/no box is still appearing for the key frames below.
  ShowYesNo();
  int childPasses = 0;
  struct cPassCounter {
    int* passes;
    void Count(cGameObject*) { ++*passes; }
  } counter{&childPasses};
  auto* probe = new cGameObject("probe", GetMessageBoxYesNo());
  probe->SetEventHandler("on_input", MakeDelegate(&counter, &cPassCounter::Count));

  // Two presses are four frames: the two frames with a key down swallow input, while the two
  // release frames reach the probe, hence 2.
  PressTogether({DIK_RETURN});
  PressTogether({DIK_ESCAPE});
  EXPECT_EQ(GetMessageBoxYesNo()->GetState(), cGameWindow::kAppear);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(childPasses, 2) << "only the two frames without a key press";
  // Open on an appearing dialog keeps it appearing, so the click below still lands before it
  // works.
  GetMessageBoxYesNo()->Open();
  game.ClickObject(GetMessageBoxYesNo()->FindChildByPath("window_profile_small/yes"));
  EXPECT_EQ(GetMessageBoxYesNo()->GetState(), cGameWindow::kAppear);
  EXPECT_TRUE(events.empty()) << "a click while appearing is ignored too";

  CloseSharedDialogs();
  game.RunFor(0.5f);
  // The OK box and edit dialog are pressed straight after showing, without waiting for kWorking,
  // and still answer.
  ShowOk();
  game.KeyPress(DIK_RETURN);
  EXPECT_EQ(GetMessageBoxOk()->GetState(), cGameWindow::kDisappear);
  ShowEdit("Anna");
  game.KeyPress(DIK_RETURN);
  EXPECT_EQ(GetEditBoxDialog()->GetState(), cGameWindow::kDisappear);
  EXPECT_EQ(events, (Strings{"ok", "accept"}));
}

// A second Enter while the OK box disappears, with no other modal window open, fires it again.
TEST_F(SharedDialogsGlTest, DisappearingOkBoxAnswersASecondEnterAgain) {
  ShowOk();
  WaitUntilWorking(GetMessageBoxOk());
  game.KeyPress(DIK_RETURN);
  // The second Enter comes while the OK box is disappearing and fires its handler again.
  game.KeyPress(DIK_RETURN);
  EXPECT_EQ(events, (Strings{"ok", "ok"}));
}

TEST_F(SharedDialogsGlTest, ShowWhileVisibleKeepsTheFirstTextsAndHandlers) {
  ShowOk(u"First", u"one");
  ShowYesNo(u"First", u"one");
  // The same check runs once with the dialogs working and once while they disappear after Close.
  for (bool disappearing : {false, true}) {
    SCOPED_TRACE(disappearing ? "disappearing" : "working");
    WaitUntilWorking(GetMessageBoxOk());
    if (disappearing) {
      GetMessageBoxOk()->Close();
      GetMessageBoxYesNo()->Close();
    }
    ShowMessageOk(u"Second", u"two", Recorder(&SharedDialogsGlTest::Other));
    ShowMessageYesNo(u"Second", u"two", Recorder(&SharedDialogsGlTest::Other), Recorder(&SharedDialogsGlTest::Other));
    EXPECT_EQ(TextAt(GetMessageBoxOk(), "window_profile_small/text_title"), u"First");
    EXPECT_EQ(TextAt(GetMessageBoxYesNo(), "window_profile_small/text_window"), u"one");
  }
  // After half a second both dialogs are hidden, so the next shows take new texts and handlers.
  game.RunFor(0.5f);
  ShowOk(u"Third", u"three");
  ShowYesNo();
  WaitUntilWorking(GetMessageBoxYesNo());
  PressTogether({DIK_RETURN});
  EXPECT_EQ(events, (Strings{"yes"})) << "the yes/no box is on top and answers";
  // Firing on_click directly reaches the OK box's handler even though the yes/no box is on top.
  GetMessageBoxOk()->FindChildByPath("window_profile_small/ok")->FireEvent("on_click");
  EXPECT_EQ(events, (Strings{"yes", "ok"}));
}

TEST_F(SharedDialogsGlTest, BlankEditTextDisablesOkSoEnterDoesNothingWhileEscapeCancels) {
  const struct {
    const char* editText;
    bool okEnabled;
    const char* trimmed;
  } cases[] = {{"Anna", true, "Anna"},
               {"", false, ""},
               {" \t\x01\x1F ", false, ""},
               {"  Zo\xC3\xAB \t", true, "Zo\xC3\xAB"},
               {"\xE5\x90\x8D\xE5\x89\x8D", true, "\xE5\x90\x8D\xE5\x89\x8D"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.editText);
    events.clear();
    ShowEdit(c.editText);
    EXPECT_EQ(GetEditBoxDialog()->IsOkEnabled(), c.okEnabled);
    EXPECT_EQ(GetEditBoxDialog()->FindChildByPath("window_profile_small_q/ok")->IsEnabled(), c.okEnabled);
    EXPECT_EQ(GetEditDialogText(), c.trimmed);
    WaitUntilWorking(GetEditBoxDialog());
    // With OK disabled Enter leaves the dialog working, so Escape is pressed to give each case
    // exactly one answer.
    game.KeyPress(DIK_RETURN);
    EXPECT_EQ(GetEditBoxDialog()->GetState() == cGameWindow::kWorking, !c.okEnabled);
    if (!c.okEnabled) game.KeyPress(DIK_ESCAPE);
    EXPECT_EQ(Answers(), Strings{c.okEnabled ? "accept" : "cancel"});
    game.RunFor(0.5f);
  }
}

// Typing goes through the edit box's own change event: clearing the text disables OK at once and
// each change fires "on_edit". Showing sets the text before it binds the handlers, so the show
// fires the "on_edit" of the show before.
TEST_F(SharedDialogsGlTest, EditingTheTextRunsTheOkRuleAndFiresOnEdit) {
  // The first show sets its text before any handler is bound, so it fires nothing.
  ShowEdit("Bo");
  EXPECT_TRUE(events.empty()) << "nothing was bound before the first show";
  // Each SetText fires on_edit through the edit box's change event and reruns the OK rule at once.
  EditBox()->SetText(u"   ");
  EXPECT_FALSE(GetEditBoxDialog()->IsOkEnabled());
  EditBox()->SetText(u" Al ");
  EXPECT_TRUE(GetEditBoxDialog()->IsOkEnabled());
  EXPECT_EQ(GetEditDialogText(), "Al");
  EXPECT_EQ(events, (Strings{"edit", "edit"}));

  CloseSharedDialogs();
  game.RunFor(0.5f);
  events.clear();
  // Setting "Cy" fires the previous show's Edit handler once, and then the empty delegates replace
  // it.
  ShowEditDialog(u"t", u"m", "Cy", {}, {}, {});
  EXPECT_EQ(events, Strings{"edit"});
  events.clear();
  EditBox()->SetText(u"D");
  EXPECT_TRUE(events.empty()) << "the second show unbound it";
}

TEST_F(SharedDialogsGlTest, ShowHelpersShowTheirDialogs) {
  // The helper classes, built as temporaries, show their dialogs just as the functions do.
  cShowMessageOk(u"a", u"b", Recorder(&SharedDialogsGlTest::Ok));
  cShowMessageYesNo(u"a", u"b", Recorder(&SharedDialogsGlTest::Yes), Recorder(&SharedDialogsGlTest::No));
  cShowEditDialog(u"a", u"b", "c", Recorder(&SharedDialogsGlTest::Accept), Recorder(&SharedDialogsGlTest::Cancel),
                  Recorder(&SharedDialogsGlTest::Edit));
  EXPECT_TRUE(GetMessageBoxOk()->IsVisible());
  EXPECT_TRUE(GetMessageBoxYesNo()->IsVisible());
  EXPECT_TRUE(GetEditBoxDialog()->IsVisible());
  // The last shown dialog tops the modal stack and is moved to the end of the camera's children.
  EXPECT_EQ(game.Scene().GetModalStack().back(), GetEditBoxDialog());
  EXPECT_EQ(game.Scene().GetDefaultCamera()->GetChildren().back(), GetEditBoxDialog()) << "moved to the end";

  // The open sound set here applies to the next show, whose record ends with "menu_appear".
  SetSharedDialogsOpenSound("menu_appear");
  CloseSharedDialogs();
  EXPECT_EQ(game.Scene().GetModalStack().size(), 0u);
  game.RunFor(0.5f);
  ShowOk();
  ASSERT_FALSE(GetSoundSet()->Record().empty());
  EXPECT_EQ(GetSoundSet()->Record().back().name, "menu_appear");
}

// The working OK box is drawn over the scene: its panel covers the centre, its title and OK
// button show on it, and the rest of the screen stays black.
TEST_F(SharedDialogsGlTest, WorkingOkBoxIsDrawnInTheMiddleOfTheScreen) {
  ShowOk(u"HELLO", u"WORLD");
  WaitUntilWorking(GetMessageBoxOk());
  game.Render();
  const cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "SharedDialogsGlTest.png").string());
  // Image rows count from the top, so y is flipped against kScreenHeight to measure it from the
  // bottom.
  const auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
  EXPECT_NE(at(512 - 200, 384 + 30), 0xFF000000u) << "the panel";
  EXPECT_EQ(at(100, 100), 0xFF000000u);
  // A point above the panel stays black, so the panel covers only the middle of the screen.
  EXPECT_EQ(at(512, 384 + 200), 0xFF000000u) << "above the panel";
}
