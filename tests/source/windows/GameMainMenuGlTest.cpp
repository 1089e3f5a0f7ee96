#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/core/StringUtils.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cGameMainMenu.h"
#include "source/windows/cProfileMenu.h"
#include "sources/win32/cWin32Application.h"
#include "support/DebugCapture.h"
#include "support/ShellWindowFixture.h"
#include "support/cHeadlessGame.h"
#include "support/cWriteObstacle.h"

namespace {

using Strings = std::vector<std::string>;

const char* const kEvents[] = {"on_game", "on_options", "on_high_score", "on_help", "on_profile", "on_change_profile"};

// Notes one event of the menu in a shared list.
struct cEventNote {
  std::string event;
  Strings* noted;
  const cGameObject* menu;
  void On(cGameObject* sender) { noted->push_back(sender == menu ? event : event + " without the menu"); }
};

// Takes a scene of the demo out of the name map for its lifetime, as if the data lacked it.
class cHiddenScene {
 public:
  explicit cHiddenScene(const std::string& name) : mScene(cSceneResource::LookupResource(name)) {
    EXPECT_NE(mScene, nullptr) << name;
    if (mScene != nullptr) mScene->Unregister();
  }
  ~cHiddenScene() {
    if (mScene != nullptr) mScene->Register();
  }
  cHiddenScene(const cHiddenScene&) = delete;
  cHiddenScene& operator=(const cHiddenScene&) = delete;

 private:
  cSceneResource* mScene;
};

// The demo's main menu over the demo's texts, the shared dialogs and a profile manager of its own
// in a temporary folder. The menu's buttons fade in with "start" (0.25 s), "game_start" lasts
// 0.25 s, the overlay's "disappear" 0.25 s.
class GameMainMenuGlTest : public cShellWindowFixture {
 public:
  void SetUp() override {
    cShellWindowFixture::SetUp();
    cXmlResourceRef texts;
    AssignXmlByCString("texts", texts);
    ASSERT_TRUE(texts);
    GetTextManager()->LoadTexts(texts);
  }

  cGameMainMenu* Build(const std::string& overlay = "page_rotate") {
    menu = new cGameMainMenu(overlay);
    for (const char* event : kEvents) {
      notes.push_back(std::make_unique<cEventNote>(cEventNote{event, &noted, menu}));
      menu->SetEventHandler(event, MakeDelegate(notes.back().get(), &cEventNote::On));
    }
    game.Frame();
    return menu;
  }
  // Opens the menu and runs until it takes input and its buttons have faded in.
  void OpenUntilUsable() {
    menu->Open();
    EXPECT_TRUE(game.RunUntil([&] { return menu->IsEnabled() && menu->GetState() == cGameWindow::kWorking; }, 1));
    game.RunFor(0.25f);
  }
  void Click(const std::string& name) {
    cGameObject* button = menu->FindChildRecursive(name);
    ASSERT_NE(button, nullptr) << name;
    game.ClickObject(button);
  }
  std::u16string Welcome() const { return TextOf(menu->GetWelcomeText()); }
  size_t CountUnderCamera(const cGameObject* object) const {
    const auto& children = game.Scene().GetDefaultCamera()->GetChildren();
    return size_t(std::count(children.begin(), children.end(), object));
  }

  cGameMainMenu* menu = nullptr;
  std::vector<std::unique_ptr<cEventNote>> notes;
  Strings noted;
};

}  // namespace

// The overlay takes sort 60 and the menu under its "rt/target" with the menu's own local matrix;
// the console and the two sub-windows exist from the start, each in the scene once.
TEST_F(GameMainMenuGlTest, BuildsIntoItsOverlayWithConsoleAndSubWindows) {
  game.AddSceneResource("offset_overlay",
                        R"(<object name="rt" local="1 0 0 0 1 0 0 0 1 10 20 0"><object name="target"/></object>)");
  Build("offset_overlay");
  EXPECT_EQ(menu->GetName(), "Main Menu");
  cGameObject* overlay = menu->GetOverlay();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->GetName(), "disappear_main_menu");
  EXPECT_EQ(CountUnderCamera(overlay), 1u);
  EXPECT_EQ(menu->GetParent(), overlay->FindChildByPath("rt/target"));
  EXPECT_EQ(overlay->GetSort(), 60);
  EXPECT_EQ(overlay->FindChildByPath("rt/target")->GetSort(), 60);
  EXPECT_EQ(menu->GetLocalMatrix()._41, 0.0f) << "the world matrix is not kept";
  EXPECT_EQ(menu->GetLocalMatrix()._42, 0.0f);
  EXPECT_EQ(menu->GetWorldMatrix()._41, 10.0f);
  EXPECT_EQ(menu->GetWorldMatrix()._42, 20.0f);

  cGameEditBox* console = menu->GetConsole();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->GetName(), "console");
  EXPECT_EQ(console->GetParent(), menu);
  EXPECT_FALSE(console->IsVisible());
  EXPECT_EQ(console->GetString("max_length"), "16");
  EXPECT_EQ(console->GetTextModel().GetFontId(), 0);

  for (cGameWindow* window : {menu->GetOptionsMenu(), menu->GetProfileMenu()}) {
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(CountUnderCamera(window), 1u) << window->GetName();
    EXPECT_FALSE(window->IsVisible()) << window->GetName();
  }
  EXPECT_EQ(menu->GetOptionsMenu()->GetName(), "Options Menu");
  EXPECT_EQ(menu->GetProfileMenu()->GetName(), "Profile Menu");
  EXPECT_FALSE(menu->IsVisible()) << "built hidden";
}

// The first opening keeps the menu disabled until it works and "logo_end" is true; then, with no
// player, it asks for a name. A later opening is enabled at once and asks nothing.
TEST_F(GameMainMenuGlTest, FirstOpeningWaitsForWorkingAndLogoEndThenAsksForAName) {
  Build();
  menu->SetString("logo_end", "false");
  EXPECT_FALSE(menu->IsLogoEnd());
  menu->Open();
  EXPECT_FALSE(menu->IsEnabled());
  WaitUntilWorking(menu);
  game.RunFor(0.5f);
  EXPECT_FALSE(menu->IsEnabled()) << "the logos are not done";
  EXPECT_EQ(ShownEdit(), u"<hidden>");

  menu->SetString("logo_end", "true");
  game.Frame();
  EXPECT_TRUE(menu->IsEnabled());
  EXPECT_FALSE(menu->IsFirstOpenPending());
  EXPECT_EQ(ShownEdit(), u"New player|Enter your name:");
  EXPECT_EQ(EditBox()->GetText(), u"");

  EnterName(u"Ann");
  EXPECT_EQ(manager->GetCurrentName(), u"Ann");
  std::vector<std::u16string> names;
  manager->GetNames(names);
  EXPECT_EQ(names, (std::vector<std::u16string>{u"Ann"}));
  Settle();
  menu->Close();
  game.RunFor(1);
  menu->Open();
  EXPECT_TRUE(menu->IsEnabled()) << "only the first opening waits";
}

// Cancelling the name (Escape or the cancel button) asks whether to quit: no asks for the name
// again with what was typed, yes quits.
TEST_F(GameMainMenuGlTest, CancellingTheNameAsksWhetherToQuit) {
  Build();
  OpenUntilUsable();
  WaitUntilWorking(GetEditBoxDialog());
  EditBox()->SetText(u"Ann");
  game.KeyPress(DIK_ESCAPE);
  EXPECT_EQ(ShownYesNo(), u"Leave the game?|Do you really want to quit?");
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/no");
  Settle();
  EXPECT_EQ(ShownEdit(), u"New player|Enter your name:");
  EXPECT_EQ(EditBox()->GetText(), u"Ann") << "the typed name comes back";
  EXPECT_TRUE(manager->GetCurrentName().empty());
  ClickIn(GetEditBoxDialog(), "window_profile_small_q/cancel");
  EXPECT_FALSE(GetApplication()->IsQuitRequested());
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
  EXPECT_TRUE(GetApplication()->IsQuitRequested());
  EXPECT_TRUE(manager->GetCurrentName().empty());
}

// Players exist but none is current, as after a damaged list whose players came back from their
// files: the first opening shows the profile menu, where a returning player picks their own name
// (the name prompt would only find it taken). Start without a current player shows it again.
TEST_F(GameMainMenuGlTest, WithPlayersButNoneCurrentTheProfileMenuTakesThePromptsPlace) {
  AddProfiles({u"Bob"}, u"");
  cTempFolder::WriteFile(folder.ListPath(), "damaged");
  cSingletonList restartedServices;
  {
    cDebugCapture capture;
    manager = new cProfileManager(restartedServices);
    manager->Init([] { return std::make_unique<cProfile>(); }, nullptr, 1);
    EXPECT_NE(capture.Text().find("profiles.data is not a profile list"), std::string::npos)
        << capture.Text();
  }
  std::vector<std::u16string> names;
  ASSERT_TRUE(manager->GetNames(names));
  ASSERT_EQ(names, std::vector<std::u16string>{u"Bob"});
  ASSERT_EQ(manager->GetCurrentName(), u"");

  Build();
  OpenUntilUsable();
  auto* players = dynamic_cast<cProfileMenu*>(menu->GetProfileMenu());
  ASSERT_NE(players, nullptr);
  WaitUntilWorking(players);
  EXPECT_EQ(game.Scene().GetTopModal(), players);
  EXPECT_EQ(ShownEdit(), u"<hidden>");
  ClickIn(players, "window_users/ok");
  Settle();
  EXPECT_EQ(players->GetState(), cGameWindow::kDone);

  Click("start");
  WaitUntilWorking(players);
  EXPECT_FALSE(menu->IsGameStartPending());
  EXPECT_EQ(ShownEdit(), u"<hidden>");
  // The entries' boxes take in their text when it is laid out, which drawing does.
  game.Render();
  game.Frame();
  game.ClickObject(players->GetEntries()[0]);
  EXPECT_EQ(manager->GetCurrentName(), u"Bob");
  ClickIn(players, "window_users/ok");
  Settle();
  EXPECT_EQ(Welcome(), u"Welcome, Bob!");
  Click("start");
  EXPECT_TRUE(menu->IsGameStartPending());
}

// With no player at all, a name the profiles refuse (a control character, more bytes than a file
// name holds, a file a delete left aside that cannot be removed) gets the box saying why, and
// then the prompt again with the name to correct. Start asks for a name instead of starting the
// game.
TEST_F(GameMainMenuGlTest, WithoutAPlayerARefusedNameIsAnsweredAndStartDoesNotStart) {
  const std::u16string leftAside = u"Eve";
  std::filesystem::create_directories(folder.FileOf(leftAside) + cProfileManager::kDeletedSuffix + "/inside");
  Build();
  OpenUntilUsable();
  const struct {
    std::u16string name;
    std::u16string shown;
  } cases[] = {
      {u"Bo\tb", u"Name refused|That name holds characters a name cannot have."},
      {std::u16string(80, u'z'), u"Name refused|That name is too long. Please choose a shorter one."},
      {leftAside, u"Name refused|A file left in the save folder blocks that name. Please choose another."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(ToUtf8(c.name));
    EnterName(c.name);
    Settle();
    EXPECT_TRUE(manager->GetCurrentName().empty());
    EXPECT_EQ(ShownOk(), c.shown);
    EXPECT_EQ(ShownEdit(), u"<hidden>");
    ClickIn(GetMessageBoxOk(), "window_profile_small/ok");
    Settle();
    EXPECT_EQ(ShownEdit(), u"New player|Enter your name:");
    EXPECT_EQ(EditBox()->GetText(), c.name);
  }
  // Closing the prompt by hand leaves no player; start then asks.
  CloseSharedDialogs();
  Settle();
  ASSERT_EQ(ShownEdit(), u"<hidden>");
  Click("start");
  game.RunFor(0.5f);
  EXPECT_EQ(ShownEdit(), u"New player|Enter your name:");
  EXPECT_EQ(EditBox()->GetText(), u"");
  EXPECT_FALSE(menu->IsGameStartPending());
  EXPECT_TRUE(noted.empty());
  EnterName(u"Cid");
  EXPECT_EQ(manager->GetCurrentName(), u"Cid");
}

namespace {

// Where a new player is named: the prompt of a first start, or NEW in the menu's profile menu.
struct cNameEntry {
  const char* label;
  // The players before, the first of them current.
  std::vector<std::u16string> players;
  void (*askForName)(GameMainMenuGlTest& test);
};

const cNameEntry kNameEntries[] = {
    {"FirstNamePrompt", {}, [](GameMainMenuGlTest&) {}},
    {"NewInTheProfileMenu",
     {u"Bob", u"Eve"},
     [](GameMainMenuGlTest& test) {
       test.Click("text_profile_select");
       test.ClickIn(test.menu->GetProfileMenu(), "window_users/create");
     }},
};

// A folder where the profiles write a file: the list, or the temporary file every save goes
// through, which leaves no file writable.
struct cBlockedWrite {
  const char* label;
  const char* fileName;
};

const cBlockedWrite kBlockedWrites[] = {{"ListUnwritable", "profiles.data"},
                                        {"NothingWritable", "temp_file"}};

void PrintTo(const cNameEntry& entry, std::ostream* out) { *out << entry.label; }
void PrintTo(const cBlockedWrite& blocked, std::ostream* out) { *out << blocked.label; }

// The box of a change to the players that the files did not allow, in the demo's texts.
const std::u16string kFilesNotChanged =
    u"Files not changed|The player files could not be changed. Please try again.";

class NewPlayerOnAFullDiskGlTest : public GameMainMenuGlTest,
                                   public testing::WithParamInterface<std::tuple<cNameEntry, cBlockedWrite>> {
 public:
  static std::vector<std::u16string> Players(cProfileManager* profiles) {
    std::vector<std::u16string> names;
    profiles->GetNames(names);
    return names;
  }
};

}  // namespace

// A new player whose files cannot be written is not welcomed: the box says the files could not be
// changed, the prompt comes back with the name, the earlier players' files stay as they were and
// nothing of the new player is left for a later start to find.
TEST_P(NewPlayerOnAFullDiskGlTest, IsRefusedAndTheNameComesBack) {
  const auto& [entry, blocked] = GetParam();
  if (!entry.players.empty()) {
    AddProfiles(entry.players, entry.players.front());
    for (const std::u16string& name : entry.players)
      cTempFolder::WriteFile(folder.FileOf(name), "progress of " + ToUtf8(name));
  }
  Build();
  OpenUntilUsable();
  entry.askForName(*this);
  WaitUntilWorking(GetEditBoxDialog());
  ASSERT_EQ(ShownEdit(), u"New player|Enter your name:");
  auto files = folder.Files();
  files.erase(blocked.fileName);
  {
    const cWriteObstacle obstacle(folder.Path() + "/" + blocked.fileName);
    cDebugCapture capture;
    EnterName(u"Mia");
    Settle();
    EXPECT_EQ(ShownOk(), kFilesNotChanged);
    EXPECT_EQ(capture.Text().find("Player \"Mia\" created"), std::string::npos) << capture.Text();
    EXPECT_EQ(Welcome().find(u"Mia"), std::u16string::npos);
    EXPECT_EQ(Players(manager), entry.players);
    EXPECT_EQ(folder.Files(blocked.fileName), files);
    ClickIn(GetMessageBoxOk(), "window_profile_small/ok");
    Settle();
    EXPECT_EQ(ShownEdit(), u"New player|Enter your name:");
    EXPECT_EQ(EditBox()->GetText(), u"Mia");
  }
  cSingletonList restartedServices;
  auto* restarted = new cProfileManager(restartedServices);
  restarted->Init([] { return std::make_unique<cProfile>(); }, nullptr, 1);
  EXPECT_EQ(Players(restarted), entry.players);
}

INSTANTIATE_TEST_SUITE_P(EveryEntry, NewPlayerOnAFullDiskGlTest,
                         testing::Combine(testing::ValuesIn(kNameEntries), testing::ValuesIn(kBlockedWrites)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).label) + "_" +
                                  std::get<1>(info.param).label;
                         });

namespace {

class DeleteOnAFullDiskGlTest : public GameMainMenuGlTest,
                                public testing::WithParamInterface<cBlockedWrite> {};

}  // namespace

// DELETE in the menu's profile menu that the files do not allow is answered with the files' box
// (not "Name refused": no name is at fault); after OK the player is still listed, current and
// welcomed, with their file as it was.
TEST_P(DeleteOnAFullDiskGlTest, IsAnsweredAndKeepsThePlayer) {
  const std::vector<std::u16string> players = {u"Bob", u"Eve"};
  AddProfiles(players, u"Bob");
  for (const std::u16string& name : players)
    cTempFolder::WriteFile(folder.FileOf(name), "progress of " + ToUtf8(name));
  Build();
  OpenUntilUsable();
  Click("text_profile_select");
  auto* profileMenu = dynamic_cast<cProfileMenu*>(menu->GetProfileMenu());
  ASSERT_NE(profileMenu, nullptr);
  auto files = folder.Files();
  files.erase(GetParam().fileName);
  {
    const cWriteObstacle obstacle(folder.Path() + "/" + GetParam().fileName);
    ClickIn(profileMenu, "window_users/delete");
    EXPECT_EQ(ShownYesNo(), u"Delete player|Delete the player Bob and all progress?");
    ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
    Settle();
    EXPECT_EQ(ShownOk(), kFilesNotChanged);
    EXPECT_EQ(folder.Files(GetParam().fileName), files);
    ClickIn(GetMessageBoxOk(), "window_profile_small/ok");
    Settle();
    EXPECT_EQ(ShownOk(), u"<hidden>");
    EXPECT_EQ(ShownEdit(), u"<hidden>");
    EXPECT_EQ(NewPlayerOnAFullDiskGlTest::Players(manager), players);
    EXPECT_EQ(manager->GetCurrentName(), u"Bob");
    EXPECT_EQ(TextOf(profileMenu->GetEntries()[0]), u"Bob");
    EXPECT_EQ(profileMenu->GetEntries()[0]->GetString("checked"), "true");
  }
  ClickIn(profileMenu, "window_users/ok");
  Settle();
  EXPECT_EQ(Welcome(), u"Welcome, Bob!");
}

INSTANTIATE_TEST_SUITE_P(EveryBlockedWrite, DeleteOnAFullDiskGlTest, testing::ValuesIn(kBlockedWrites),
                         [](const auto& info) { return std::string(info.param.label); });

// The welcome line is prefix + " " + name in visual order + suffix; each change to a name fires
// "on_change_profile" once, a change to none only updates the line.
TEST_F(GameMainMenuGlTest, WelcomeLineFollowsTheCurrentPlayer) {
  const std::u16string hebrew = u"\u05D0\u05D1";
  AddProfiles({u"Bob", hebrew}, u"Bob");
  Build();
  OpenUntilUsable();
  EXPECT_EQ(ShownEdit(), u"<hidden>") << "a player is current";
  EXPECT_EQ(Welcome(), u"Welcome, Bob!");
  EXPECT_EQ(noted, (Strings{"on_change_profile"}));
  game.RunFor(0.25f);
  EXPECT_EQ(noted.size(), 1u);

  ASSERT_TRUE(manager->Select(hebrew));
  game.Frame();
  EXPECT_EQ(Welcome(), u"Welcome, \u05D1\u05D0!");
  ASSERT_TRUE(manager->Delete(hebrew));
  game.Frame();
  EXPECT_EQ(Welcome(), u"Welcome, !");
  EXPECT_EQ(noted, (Strings{"on_change_profile", "on_change_profile"}));
}

// Start disables the menu, plays "game_start" and fires "on_game" once when the motion has ended.
TEST_F(GameMainMenuGlTest, StartFiresOnGameOnceWhenGameStartHasEnded) {
  AddProfiles({u"Bob"}, u"Bob");
  Build();
  menu->SetStartSound("game_start");
  OpenUntilUsable();
  noted.clear();
  GetSoundSet()->ClearRecord();
  Click("start");
  EXPECT_TRUE(menu->IsGameStartPending());
  EXPECT_FALSE(menu->IsEnabled());
  const auto& record = GetSoundSet()->Record();
  EXPECT_EQ(std::count_if(record.begin(), record.end(), [](const cSoundSet::cCall& call) { return call.name == "game_start"; }),
            1);
  Click("start");
  EXPECT_TRUE(game.RunUntil([&] { return !noted.empty(); }, 1));
  EXPECT_EQ(noted, (Strings{"on_game"}));
  EXPECT_TRUE(menu->IsEnabled());
  EXPECT_FALSE(menu->IsGameStartPending());
  game.RunFor(0.5f);
  EXPECT_EQ(noted.size(), 1u) << "once per click";
}

// Options and the profile line open their window last among its siblings, then fire; high score
// and help only fire. The demo's menu has no high score nor help (the game answers neither), so
// the menu here is a scene of the test's.
TEST_F(GameMainMenuGlTest, ButtonsOpenTheirSubWindowsAndFireTheirEvents) {
  AddProfiles({u"Bob"}, u"Bob");
  game.AddSceneResource("mainmenu", R"(<object name="window_main" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="options" model="main_menu.options" local="1 0 0 0 1 0 0 0 1 0 140 0"/>
      <button name="high_score" model="main_menu.quit" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
      <button name="help" model="main_menu.quit" local="1 0 0 0 1 0 0 0 1 0 -140 0"/>
      <object name="text_parent"><button name="text_profile_select" model="main_menu.profile_select"
      local="1 0 0 0 1 0 0 0 1 380 320 0"/></object></object>)");
  Build();
  OpenUntilUsable();
  noted.clear();
  const struct {
    const char* button;
    cGameWindow* window;
    const char* event;
  } cases[] = {{"options", menu->GetOptionsMenu(), "on_options"},
               {"text_profile_select", menu->GetProfileMenu(), "on_profile"},
               {"high_score", nullptr, "on_high_score"},
               {"help", nullptr, "on_help"}};
  for (const auto& entry : cases) {
    noted.clear();
    Click(entry.button);
    EXPECT_EQ(noted, (Strings{entry.event})) << entry.button;
    if (entry.window == nullptr) continue;
    EXPECT_EQ(entry.window->GetParent()->GetChildren().back(), entry.window) << entry.button;
    EXPECT_TRUE(entry.window->IsVisible()) << entry.button;
    EXPECT_EQ(game.Scene().GetTopModal(), entry.window) << entry.button;
    entry.window->Close();
    Settle();
  }
}

TEST_F(GameMainMenuGlTest, QuitAsksAndYesEndsTheLoop) {
  AddProfiles({u"Bob"}, u"Bob");
  Build();
  OpenUntilUsable();
  Click("quit");
  EXPECT_EQ(ShownYesNo(), u"Leave the game?|Do you really want to quit?");
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/no");
  EXPECT_FALSE(GetApplication()->IsQuitRequested());
  Settle();
  Click("quit");
  ClickIn(GetMessageBoxYesNo(), "window_profile_small/yes");
  EXPECT_TRUE(GetApplication()->IsQuitRequested());
}

// F1 shows and hides the console and empties it; an entry is logged without its first character
// and hides the console; the word, with or without one leading character, switches cheats on.
TEST_F(GameMainMenuGlTest, ConsoleSwitchesCheatsOnWithItsWord) {
  AddProfiles({u"Bob"}, u"Bob");
  Build();
  OpenUntilUsable();
  cGameEditBox* console = menu->GetConsole();
  console->SetText(u"left over");
  game.KeyPress(DIK_F1);
  EXPECT_TRUE(console->IsVisible());
  EXPECT_EQ(console->GetText(), u"");
  console->SetText(u"typed");
  game.KeyPress(DIK_F1);
  EXPECT_FALSE(console->IsVisible());
  EXPECT_EQ(console->GetText(), u"");

  const struct {
    std::u16string entry;
    const char* logged;
    bool cheat;
  } entries[] = {{u"lantern", "Word: antern", false},
                 {u"lanternss", "Word: anternss", false},
                 {u"", "Word: \n", false},
                 {u"xlanterns", "Word: lanterns", true},
                 {u"lanterns", "Word: anterns", true}};
  for (const auto& entry : entries) {
    game.KeyPress(DIK_F1);
    ASSERT_TRUE(console->IsVisible());
    console->SetText(entry.entry);
    cDebugCapture log;
    game.KeyPress(DIK_RETURN);
    EXPECT_NE(log.Text().find(entry.logged), std::string::npos) << log.Text();
    EXPECT_FALSE(console->IsVisible());
    EXPECT_EQ(manager->IsCheatOn(), entry.cheat) << log.Text();
    EXPECT_EQ(GetApplication()->GetTitle() == "Cheat mode", entry.cheat);
  }
}

// Closing plays the overlay's "disappear"; the menu's disappear lasts until it has ended and the
// overlay is hidden. Opening again shows the overlay from the start of "disappear". A menu
// closed for good takes the overlay with it.
TEST_F(GameMainMenuGlTest, TheOverlayDisappearsWithTheMenuAndGoesWithIt) {
  AddProfiles({u"Bob"}, u"Bob");
  Build();
  OpenUntilUsable();
  cGameObject* overlay = menu->GetOverlay();
  cGameObject* rt = overlay->FindChildByPath("rt");
  const double closed = game.Time();
  menu->Close();
  EXPECT_TRUE(rt->ObjectAnimation().IsMotionPlaying("disappear"));
  game.RunFor(0.125f);
  EXPECT_EQ(menu->GetState(), cGameWindow::kDisappear) << "the overlay still plays";
  EXPECT_TRUE(game.RunUntil([&] { return !overlay->IsVisible(); }, 1));
  EXPECT_NEAR(game.Time() - closed, 0.25, 0.05);

  menu->Open();
  EXPECT_TRUE(overlay->IsVisible());
  EXPECT_FALSE(rt->ObjectAnimation().IsMotionPlaying("disappear"));
  game.Frame();
  EXPECT_NEAR(rt->GetEffectiveColor().a, 1.0f, 0.01f) << "at the start of disappear";

  WaitUntilWorking(menu);
  menu->SetDeleteOnClose(true);
  menu->Close();
  EXPECT_TRUE(game.RunUntil([&] { return game.Find("disappear_main_menu") == nullptr; }, 1));
  EXPECT_EQ(game.Find("Main Menu"), nullptr);
}

// Without an overlay, or with one that does not exist, the menu sits under the camera and closes
// with its own "disappear".
TEST_F(GameMainMenuGlTest, WithoutAnOverlayTheMenuClosesByItself) {
  AddProfiles({u"Bob"}, u"Bob");
  for (const char* overlay : {"", "no_such_overlay"}) {
    Build(overlay);
    EXPECT_EQ(menu->GetOverlay(), nullptr) << overlay;
    EXPECT_EQ(menu->GetParent(), game.Scene().GetDefaultCamera()) << overlay;
    OpenUntilUsable();
    menu->SetDeleteOnClose(true);
    menu->Close();
    EXPECT_TRUE(game.RunUntil([&] { return game.Find("Main Menu") == nullptr; }, 1)) << overlay;
  }
}

// The demo's menu as the player sees it: the buttons in the middle, the welcome line at the top.
TEST_F(GameMainMenuGlTest, MenuIsDrawnOverTheWholeScreen) {
  AddProfiles({u"BOB"}, u"BOB");
  Build();
  OpenUntilUsable();
  cGameObject* buttons = menu->FindChildRecursive("buttons");
  EXPECT_NEAR(buttons->GetEffectiveColor().a, 1.0f, 0.01f);
  EXPECT_TRUE(menu->FindChildRecursive("start")->IsVisible());
  EXPECT_NEAR(menu->FindChildRecursive("start")->GetEffectiveColor().a, 1.0f, 0.01f);
  game.Render();
  const cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "GameMainMenuGlTest.png").string());
  const auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
  EXPECT_NE(at(20, 20), 0xFF000000u) << "the background";
  EXPECT_NE(at(512, 384 + 120), at(20, 20)) << "the start button";
  EXPECT_NE(at(512, 384 - 160), at(20, 20)) << "the quit button";
}

// A fade on "start" runs to its end in a menu built into its overlay: resetting the overlay, whose
// subtree holds the menu, does not stop it.
TEST_F(GameMainMenuGlTest, StartFadesInInsideTheOverlay) {
  game.AddSceneResource("mainmenu", R"(<object name="main_menu_back" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <object name="buttons" motion="tracks.fade_in"><add_motion name="start" first="0" last="1" length="0.25"/>
        <button name="quit" model="main_menu.quit"/></object></object>)");
  AddProfiles({u"BOB"}, u"BOB");
  Build();
  cGameObject* buttons = menu->FindChildRecursive("buttons");
  menu->Open();
  EXPECT_TRUE(buttons->ObjectAnimation().IsMotionPlaying("start"));
  game.RunFor(0.3f);
  EXPECT_NEAR(buttons->GetColor().a, 1.0f, 0.01f);
}

// Without "profile_menu" there is no profile menu and no first-start prompt, and the profile line
// only fires; without the overlay's scene the menu sits under the camera; buttons the scene lacks
// are not bound. Start still asks for a name while no player is current.
TEST_F(GameMainMenuGlTest, MissingScenesAndButtonsAreLeftOut) {
  cHiddenScene noProfileMenu("profile_menu");
  cHiddenScene noOverlay("page_rotate");
  game.AddSceneResource("mainmenu", R"(<object name="window_main" local="1 0 0 0 1 0 0 0 1 512 384 0"><button name="quit" model="main_menu.quit"/>
      <object name="text_parent"><button name="text_profile_select" model="main_menu.profile_select"
      local="1 0 0 0 1 0 0 0 1 0 100 0"/></object></object>)");
  Build();
  EXPECT_EQ(menu->GetProfileMenu(), nullptr);
  EXPECT_NE(menu->GetOptionsMenu(), nullptr);
  EXPECT_EQ(menu->GetOverlay(), nullptr);
  EXPECT_EQ(menu->GetParent(), game.Scene().GetDefaultCamera());
  EXPECT_EQ(menu->GetWelcomeText(), nullptr);
  menu->Open();
  EXPECT_TRUE(game.RunUntil([&] { return menu->IsEnabled(); }, 1));
  game.RunFor(0.25f);
  EXPECT_EQ(ShownEdit(), u"<hidden>") << "no first-start prompt without the profile menu";

  Click("text_profile_select");
  EXPECT_EQ(noted, (Strings{"on_profile"}));
  menu->OnStart(nullptr);
  game.Frame();
  EXPECT_EQ(ShownEdit(), u"New player|Enter your name:");
  EXPECT_FALSE(menu->IsGameStartPending());
}
