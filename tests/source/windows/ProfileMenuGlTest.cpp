#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/core/cMemoryStream.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameMenuItem.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cMessageBoxOk.h"
#include "source/windows/cMessageBoxYesNo.h"
#include "source/windows/cProfileManager.h"
#include "source/windows/cProfileMenu.h"
#include "sources/win32/cWin32Application.h"
#include "support/DebugCapture.h"
#include "support/ProfileFolder.h"
#include "support/ShellWindowFixture.h"
#include "support/TempFolder.h"
#include "support/cHeadlessGame.h"
#include "support/cWriteObstacle.h"

namespace {

using Strings = std::vector<std::string>;
using Names = std::vector<std::u16string>;

const std::u16string kHebrew = u"\u05D0\u05D1";
const std::u16string kHebrewShown = u"\u05D1\u05D0";

// The texts the window reads, each its own so a test sees which one landed where.
std::string TextDocument(bool withPlayer) {
  std::string phrases;
  const char* const texts[][2] = {{"enter_title", "ENTER"},
                                  {"enter_your_name", "NAME?"},
                                  {"name_conflict_title", "TAKEN"},
                                  {"name_conflict_text", "PICK ANOTHER"},
                                  {"exit_title", "EXIT"},
                                  {"quit_game", "QUIT?"},
                                  {"delete_profile_title", "DELETE"},
                                  {"delete_profile_text_0", "DEL["},
                                  {"delete_profile_text_1", "]?"},
                                  {"name_refused_title", "REFUSED"},
                                  {"name_too_long_text", "TOO LONG"},
                                  {"name_characters_text", "BAD LETTERS"},
                                  {"name_file_text", "FILE IN THE WAY"},
                                  {"files_not_changed_title", "FILES"},
                                  {"name_save_text", "NOT SAVED"}};
  for (const auto& text : texts) phrases += std::string("<phrase name=\"") + text[0] + "\" text=\"" + text[1] + "\"/>";
  if (withPlayer) phrases += R"(<phrase name="player" text="Newcomer"/>)";
  return "<data><group><group name=\"texts\"><group name=\"default\"><group name=\"default\">" + phrases +
         "</group></group></group></group></data>";
}

// The demo's profile menu with the shared dialogs, over a profile manager of its own in a
// temporary folder.
class ProfileMenuGlTest : public cShellWindowFixture {
 public:
  void LoadTexts(bool withPlayer = true) {
    texts = std::make_unique<cResourceXml>("profile_menu_texts", cResourceDescriptor());
    const std::string document = TextDocument(withPlayer);
    auto* stream = new cMemoryStream;
    stream->Write(document.data(), uint32_t(document.size()));
    texts->Descriptor().SetStream(stream);
    GetTextManager()->LoadTexts(cXmlResourceRef(texts.get()));
  }
  cProfileMenu* OpenMenu() {
    menu = new cProfileMenu("profile_menu", nullptr);
    menu->SetEventHandler("on_back", MakeDelegate(this, &ProfileMenuGlTest::NoteBack));
    menu->SetEventHandler("on_create_new", MakeDelegate(this, &ProfileMenuGlTest::NoteCreated));
    game.Frame();
    menu->Open();
    WaitUntilWorking(menu);
    return menu;
  }
  void NoteBack(cGameObject* sender) { noted.push_back(sender == menu ? "back" : "back without the window"); }
  void NoteCreated(cGameObject* sender) { noted.push_back(sender == menu ? "created" : "created without the window"); }

  void ClickButton(const std::string& name) { ClickIn(menu, "window_users/" + name); }
  Names NamesNow() const {
    Names names;
    manager->GetNames(names);
    return names;
  }
  // What the entries show: text, then "+" when checked, "-" when disabled.
  Names Entries() const {
    Names shown;
    for (cGameObject* entry : menu->GetEntries()) {
      shown.push_back(TextOf(entry) + (entry->GetString("checked") == "true" ? u"+" : u"") +
                      (entry->IsEnabled() ? u"" : u"-"));
    }
    return shown;
  }
  bool CreateEnabled() const { return menu->FindChildByPath("window_users/create")->IsEnabled(); }

  std::unique_ptr<cResourceXml> texts;
  cProfileMenu* menu = nullptr;
  Strings noted;
};

}  // namespace

TEST_F(ProfileMenuGlTest, ListMirrorsTheNamesInOrderWithTheCurrentOneChecked) {
  LoadTexts();
  AddProfiles({u"anna", u"Carl", u"Bob"}, u"Carl");
  OpenMenu();
  EXPECT_EQ(menu->GetName(), "Profile Menu");
  EXPECT_EQ(menu->GetParent(), game.Scene().GetDefaultCamera());
  ASSERT_EQ(menu->GetEntries().size(), 4u);
  EXPECT_EQ(Entries(), (Names{u"Bob", u"Carl+", u"anna", u"-"}));
  EXPECT_TRUE(CreateEnabled());

  // The entries' boxes take in their text when it is laid out, which drawing does.
  game.Render();
  game.Frame();
  game.ClickObject(menu->GetEntries()[0]);
  EXPECT_EQ(manager->GetCurrentName(), u"Bob");
  EXPECT_EQ(Entries(), (Names{u"Bob+", u"Carl", u"anna", u"-"}));
  game.ClickObject(menu->GetEntries()[3]);
  EXPECT_EQ(manager->GetCurrentName(), u"Bob") << "a free entry takes no click";

  ASSERT_TRUE(manager->Create(kHebrew));
  menu->RefreshList();
  EXPECT_EQ(Entries(), (Names{u"Bob+", u"Carl", u"anna", kHebrewShown}));
  EXPECT_FALSE(CreateEnabled()) << "every entry is taken";
  ASSERT_TRUE(manager->Create(u"\u05EA"));
  menu->RefreshList();
  EXPECT_EQ(Entries(), (Names{u"Bob+", u"Carl", u"anna", kHebrewShown})) << "the fifth is not shown";

  ClickButton("ok");
  EXPECT_EQ(noted, (Strings{"back"}));
  EXPECT_NE(menu->GetState(), cGameWindow::kWorking);
}

// Rename and delete act on the current profile: without one (a list rebuilt from the players'
// files) they take no click until a player is picked.
TEST_F(ProfileMenuGlTest, RenameAndDeleteWaitForACurrentProfile) {
  LoadTexts();
  AddProfiles({u"Bob"}, u"");
  OpenMenu();
  const auto enabled = [&](const std::string& button) {
    return menu->FindChildByPath("window_users/" + button)->IsEnabled();
  };
  EXPECT_FALSE(enabled("rename"));
  EXPECT_FALSE(enabled("delete"));
  EXPECT_TRUE(CreateEnabled());
  ClickButton("delete");
  game.RunFor(0.5f);
  EXPECT_EQ(ShownYesNo(), u"<hidden>");

  game.Render();
  game.Frame();
  game.ClickObject(menu->GetEntries()[0]);
  EXPECT_EQ(manager->GetCurrentName(), u"Bob");
  EXPECT_TRUE(enabled("rename"));
  EXPECT_TRUE(enabled("delete"));
}

TEST_F(ProfileMenuGlTest, CreatedProfileBecomesCurrentAndATakenNameAsksAgainWithTheTypedText) {
  LoadTexts();
  AddProfiles({u"Bob"}, u"Bob");
  OpenMenu();
  ClickButton("create");
  EXPECT_EQ(ShownEdit(), u"ENTER|NAME?");
  EXPECT_EQ(EditBox()->GetText(), u"");
  EnterName(u"Eve");
  EXPECT_EQ(manager->GetCurrentName(), u"Eve");
  EXPECT_EQ(Entries(), (Names{u"Bob", u"Eve+", u"-", u"-"}));
  EXPECT_EQ(noted, (Strings{"created"}));

  Settle();
  noted.clear();
  ClickButton("create");
  EnterName(u"Bob");
  EXPECT_EQ(ShownOk(), u"TAKEN|PICK ANOTHER");
  EXPECT_EQ(NamesNow(), (Names{u"Bob", u"Eve"}));
  EXPECT_EQ(manager->GetCurrentName(), u"Eve");
  ClickIn(GetMessageBoxOk(), "window_profile_small/ok");
  Settle();
  EXPECT_EQ(ShownEdit(), u"ENTER|NAME?");
  EXPECT_EQ(EditBox()->GetText(), u"Bob") << "the typed text comes back";
  EXPECT_TRUE(noted.empty());
}

// A refused name gets the box saying why, for a new player as for a rename, and then the entry
// again with the typed text; nothing changes. Files that could not be changed are no fault of the
// name: their box has a title of its own.
TEST_F(ProfileMenuGlTest, ARefusedNameShowsWhyItWasRefused) {
  LoadTexts();
  AddProfiles({u"Bob", u"Eve"}, u"Bob");
  // A file a delete set aside and could not remove, progress of no player, and a folder where
  // the renamed player's file must go.
  std::filesystem::create_directories(folder.FileOf(u"Ida") + cProfileManager::kDeletedSuffix + "/inside");
  cTempFolder::WriteFile(folder.FileOf(u"Max"), "earlier Max");
  std::filesystem::create_directories(folder.FileOf(u"Ned") + "/inside");
  const std::u16string tooLong(80, u'z');
  const struct {
    const char* button;
    std::u16string name;
    std::u16string shown;
  } cases[] = {
      {"create", u"Eve", u"TAKEN|PICK ANOTHER"},      {"create", tooLong, u"REFUSED|TOO LONG"},
      {"create", u"Bo\tb", u"REFUSED|BAD LETTERS"},   {"create", u"Ida", u"REFUSED|FILE IN THE WAY"},
      {"rename", u"Eve", u"TAKEN|PICK ANOTHER"},      {"rename", tooLong, u"REFUSED|TOO LONG"},
      {"rename", u"Bo\tb", u"REFUSED|BAD LETTERS"},   {"rename", u"Ida", u"REFUSED|FILE IN THE WAY"},
      {"rename", u"Max", u"REFUSED|FILE IN THE WAY"}, {"rename", u"Ned", u"FILES|NOT SAVED"},
  };
  OpenMenu();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " " + ToUtf8(c.name));
    ClickButton(c.button);
    EnterName(c.name);
    EXPECT_EQ(ShownOk(), c.shown);
    EXPECT_EQ(NamesNow(), (Names{u"Bob", u"Eve"}));
    EXPECT_EQ(manager->GetCurrentName(), u"Bob");
    ClickIn(GetMessageBoxOk(), "window_profile_small/ok");
    Settle();
    EXPECT_EQ(ShownEdit(), u"ENTER|NAME?");
    EXPECT_EQ(EditBox()->GetText(), c.name);
    game.KeyPress(DIK_ESCAPE);
    Settle();
  }
  EXPECT_TRUE(noted.empty());
}

// Enter on the name entry, then Enter at once on the "name taken" box, while the entry is still
// disappearing: once it has gone, the entry comes back with the typed text, for a new name as for
// a rename.
TEST_F(ProfileMenuGlTest, AQuickEnterOnTheNameTakenBoxStillBringsTheEntryBack) {
  LoadTexts();
  AddProfiles({u"Bob", u"Eve"}, u"Bob");
  OpenMenu();
  for (const char* button : {"create", "rename"}) {
    SCOPED_TRACE(button);
    ClickButton(button);
    WaitUntilWorking(GetEditBoxDialog());
    EditBox()->SetText(u"Eve");
    game.KeyPress(DIK_RETURN);
    EXPECT_EQ(ShownOk(), u"TAKEN|PICK ANOTHER");
    game.KeyPress(DIK_RETURN);
    EXPECT_EQ(GetEditBoxDialog()->GetState(), cGameWindow::kDisappear)
        << "the answer came while the entry went";
    EXPECT_TRUE(menu->IsRetryPending());
    Settle();
    EXPECT_EQ(ShownEdit(), u"ENTER|NAME?");
    EXPECT_EQ(EditBox()->GetText(), u"Eve") << "the typed text comes back";
    EXPECT_EQ(NamesNow(), (Names{u"Bob", u"Eve"}));
    EXPECT_EQ(manager->GetCurrentName(), u"Bob");
    game.KeyPress(DIK_ESCAPE);
    Settle();
    EXPECT_FALSE(GetEditBoxDialog()->IsVisible());
  }
  EXPECT_TRUE(noted.empty());
}

// With no profile, cancelling the name entry asks whether to quit: no asks for the name again,
// yes quits. With profiles, cancelling only closes the entry.
TEST_F(ProfileMenuGlTest, CancellingTheFirstNameAsksWhetherToQuit) {
  LoadTexts();
  OpenMenu();
  EXPECT_EQ(Entries(), (Names{u"-", u"-", u"-", u"-"}));
  ClickButton("create");
  WaitUntilWorking(GetEditBoxDialog());
  EditBox()->SetText(u"Al");
  ClickIn(GetEditBoxDialog(), "window_profile_small_q/cancel");
  EXPECT_EQ(ShownYesNo(), u"EXIT|QUIT?");
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/no");
  Settle();
  EXPECT_EQ(ShownEdit(), u"ENTER|NAME?");
  EXPECT_EQ(EditBox()->GetText(), u"Al");
  ClickIn(GetEditBoxDialog(), "window_profile_small_q/cancel");
  EXPECT_FALSE(GetApplication()->IsQuitRequested());
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
  EXPECT_TRUE(GetApplication()->IsQuitRequested());

  Settle();
  ASSERT_TRUE(manager->Create(u"Bob"));
  ClickButton("create");
  ClickIn(GetEditBoxDialog(), "window_profile_small_q/cancel");
  Settle();
  EXPECT_FALSE(GetMessageBoxYesNo()->IsVisible());
}

// The name entry never accepts a blank name, so the handler is called as the dialog would: with
// no profile the default player is made current, unless the list cannot be written, which the
// player is told; with profiles nothing changes.
TEST_F(ProfileMenuGlTest, ABlankFirstNameGivesTheDefaultPlayer) {
  LoadTexts();
  OpenMenu();
  const struct {
    const char* blocked;  // a folder stands where this file is written
    Names after;
    std::u16string current;
    Strings noted;
    std::u16string shown;
  } calls[] = {{"profiles.data", {}, u"", {}, u"FILES|NOT SAVED"},
               {nullptr, {u"Newcomer"}, u"Newcomer", {"created"}, u"<hidden>"},
               {nullptr, {u"Newcomer"}, u"Newcomer", {"created", "created"}, u"<hidden>"}};
  for (const auto& call : calls) {
    std::optional<cWriteObstacle> obstacle;
    if (call.blocked != nullptr) obstacle.emplace(folder.Path() + "/" + call.blocked);
    ShowEditDialog(u"", u"", "  ", {}, {}, {});
    menu->OnCreate(nullptr);
    EXPECT_EQ(NamesNow(), call.after);
    EXPECT_EQ(manager->GetCurrentName(), call.current);
    EXPECT_EQ(noted, call.noted);
    EXPECT_EQ(ShownOk(), call.shown);
    CloseSharedDialogs();
    Settle();
  }
}

// The text manager keeps every text its process loaded, so this test is a suite of its own, which
// ctest runs in a process of its own.
class ProfileMenuWithoutPlayerTextGlTest : public ProfileMenuGlTest {};

TEST_F(ProfileMenuWithoutPlayerTextGlTest, ABlankFirstNameGivesPlayer) {
  if (!GetTextManager()->Get("player").empty()) GTEST_SKIP() << "the process holds the text already";
  LoadTexts(false);
  OpenMenu();
  ShowEditDialog(u"", u"", "", {}, {}, {});
  menu->OnCreate(nullptr);
  EXPECT_EQ(NamesNow(), (Names{u"Player"}));
  EXPECT_EQ(manager->GetCurrentName(), u"Player");
  EXPECT_EQ(Entries(), (Names{u"Player+", u"-", u"-", u"-"}));
  EXPECT_EQ(noted, (Strings{"created"}));
}

TEST_F(ProfileMenuGlTest, RenameKeepsTheSameNameRefusesATakenOneAndRenamesTheCurrent) {
  LoadTexts();
  AddProfiles({u"Bob", u"Eve"}, u"Bob");
  OpenMenu();
  ClickButton("rename");
  EXPECT_EQ(EditBox()->GetText(), u"Bob") << "the entry starts with the current name";
  EnterName(u"Bob");
  Settle();
  EXPECT_EQ(ShownOk(), u"<hidden>") << "the same name changes nothing";
  EXPECT_EQ(NamesNow(), (Names{u"Bob", u"Eve"}));

  ClickButton("rename");
  EnterName(u"Eve");
  EXPECT_EQ(ShownOk(), u"TAKEN|PICK ANOTHER");
  EXPECT_EQ(NamesNow(), (Names{u"Bob", u"Eve"}));
  EXPECT_EQ(manager->GetCurrentName(), u"Bob");
  ClickIn(GetMessageBoxOk(), "window_profile_small/ok");
  Settle();
  EXPECT_EQ(EditBox()->GetText(), u"Eve") << "the typed text comes back";
  EnterName(u"Abe");
  EXPECT_EQ(NamesNow(), (Names{u"Abe", u"Eve"}));
  EXPECT_EQ(manager->GetCurrentName(), u"Abe");
  EXPECT_EQ(Entries(), (Names{u"Abe+", u"Eve", u"-", u"-"}));
}

// The one that moves into the deleted one's place becomes current, or the new last; deleting the
// only one asks for a new name.
TEST_F(ProfileMenuGlTest, DeletingTheCurrentProfileSelectsItsNeighbour) {
  LoadTexts();
  AddProfiles({u"Ann", u"Bob", kHebrew}, u"Bob");
  OpenMenu();
  const struct {
    std::u16string prompt;
    Names after;
    std::u16string current;
  } steps[] = {{u"DEL[Bob]?", {u"Ann", kHebrew}, kHebrew},
               {u"DEL[" + kHebrewShown + u"]?", {u"Ann"}, u"Ann"},
               {u"DEL[Ann]?", {}, u""}};
  for (const auto& step : steps) {
    ClickButton("delete");
    EXPECT_EQ(ShownYesNo(), u"DELETE|" + step.prompt);
    ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
    EXPECT_EQ(NamesNow(), step.after);
    EXPECT_EQ(manager->GetCurrentName(), step.current);
    Settle();
  }
  EXPECT_EQ(ShownEdit(), u"ENTER|NAME?") << "no profile is left";
  // The list never unchecks: the entry kind keeps the last check until another entry takes it.
  EXPECT_EQ(Entries(), (Names{u"+-", u"-", u"-", u"-"}));
  EXPECT_TRUE(CreateEnabled());
}

// A delete that the files do not allow (a folder where the list, its temporary file or the player's
// file set aside is written, as on a full disk or in a read-only folder) gets the box saying the
// files could not be changed, and nothing is lost: the player stays listed and current with their
// file, also the only player (no name entry follows). Once the files allow it, the delete goes
// through.
TEST_F(ProfileMenuGlTest, ADeleteTheFilesDoNotAllowIsAnsweredAndKeepsThePlayer) {
  LoadTexts();
  AddProfiles({u"Ann", u"Bob"}, u"Bob");
  cTempFolder::WriteFile(folder.FileOf(u"Bob"), "Bob's progress");
  cTempFolder::WriteFile(folder.FileOf(u"Ann"), "Ann's progress");
  OpenMenu();
  const auto deleteBlocked = [&](const std::string& blocked, const std::u16string& player,
                                 const Names& entries) {
    SCOPED_TRACE(blocked);
    const std::string blockedName = std::filesystem::path(blocked).filename().string();
    const auto before = folder.Files();
    auto files = before;
    files.erase(blockedName);
    {
      const cWriteObstacle obstacle(blocked);
      cDebugCapture log;
      ClickButton("delete");
      EXPECT_EQ(ShownYesNo(), u"DELETE|DEL[" + player + u"]?");
      ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
      EXPECT_NE(log.Text().find("Could not delete player " + ToUtf8(player)), std::string::npos)
          << log.Text();
      EXPECT_EQ(ShownOk(), u"FILES|NOT SAVED");
      EXPECT_EQ(manager->GetCurrentName(), player);
      EXPECT_EQ(Entries(), entries);
      EXPECT_EQ(folder.Files(blockedName), files);
      ClickIn(GetMessageBoxOk(), "window_profile_small/ok");
      Settle();
      EXPECT_EQ(ShownOk(), u"<hidden>");
      EXPECT_EQ(ShownEdit(), u"<hidden>");
      EXPECT_EQ(manager->GetCurrentName(), player);
      EXPECT_EQ(Entries(), entries);
    }
    EXPECT_EQ(folder.Files(), before);
  };
  for (const std::string& blocked : {folder.Path() + "/temp_file", folder.ListPath(),
                                     folder.FileOf(u"Bob") + cProfileManager::kDeletedSuffix}) {
    deleteBlocked(blocked, u"Bob", Names{u"Ann", u"Bob+", u"-", u"-"});
  }
  EXPECT_EQ(cTempFolder::ReadFile(folder.FileOf(u"Bob")), "Bob's progress");

  ClickButton("delete");
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
  EXPECT_EQ(NamesNow(), (Names{u"Ann"}));
  EXPECT_EQ(manager->GetCurrentName(), u"Ann");
  Settle();
  EXPECT_EQ(ShownOk(), u"<hidden>");

  // The only player stays; no name entry asks for another.
  deleteBlocked(folder.Path() + "/temp_file", u"Ann", Names{u"Ann+", u"-", u"-", u"-"});
  EXPECT_EQ(cTempFolder::ReadFile(folder.FileOf(u"Ann")), "Ann's progress");
  ClickButton("delete");
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
  EXPECT_EQ(NamesNow(), Names{});
  Settle();
  EXPECT_EQ(ShownOk(), u"<hidden>");
  EXPECT_EQ(ShownEdit(), u"ENTER|NAME?") << "no profile is left";
  EXPECT_TRUE(noted.empty());
}

// A profile file that cannot be written is logged; the list still shows what the manager holds.
TEST_F(ProfileMenuGlTest, AProfileThatCannotBeSavedIsLoggedAndTheListStaysTheManagers) {
  LoadTexts();
  AddProfiles({u"Bob"}, u"Bob");
  OpenMenu();
  const std::string blocker = folder.TempPath() + "/not_a_folder";
  std::ofstream(blocker) << "x";
  folder.Use(blocker + "/profiles");
  cDebugCapture log;
  ClickButton("create");
  EnterName(u"Eve");
  EXPECT_NE(log.Text().find("Error"), std::string::npos) << log.Text();
  Names shown;
  for (const std::u16string& name : NamesNow()) shown.push_back(name + (name == manager->GetCurrentName() ? u"+" : u""));
  while (shown.size() < 4) shown.push_back(u"-");
  EXPECT_EQ(Entries(), shown);
}

// The demo's menu with three players drawn over a black screen, the current one marked.
TEST_F(ProfileMenuGlTest, ProfileMenuIsDrawnInTheMiddleOfTheScreen) {
  LoadTexts();
  AddProfiles({u"ANNA", u"BOB", u"CARL"}, u"BOB");
  OpenMenu();
  game.Render();
  const cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "ProfileMenuGlTest.png").string());
  const auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
  EXPECT_NE(at(512, 384), 0xFF000000u) << "the panel";
  EXPECT_EQ(at(100, 100), 0xFF000000u);
}
