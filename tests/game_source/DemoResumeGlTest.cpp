#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"
#include "platform/input/KeyCodes.h"
#include "platform/render/D3dxMath.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceManager.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "sources/cComicsForm.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/cMainMenuForm.h"
#include "sources/cMapForm.h"
#include "support/DebugCapture.h"
#include "support/PixelExpect.h"
#include "support/TempFolder.h"
#include "support/cBootedGame.h"

namespace {

const std::u16string kPlayer = u"ann";

// The demo booted with the player "ann" and left and started again as a player does: into the
// location the record names through the main menu and the map, back to the menu, the profiles
// read again from their folder as at the next start of the program. Frames are 1/30 s; where the
// point is a picture it is saved beside the demo data and probed.
class DemoResumeTest : public testing::Test {
 protected:
  static constexpr float kStep = 1.0f / 30;

  void SetUp() override {
    ASSERT_TRUE(booted.profiles->Create(kPlayer));
    ASSERT_TRUE(booted.profiles->Select(kPlayer));
    ASSERT_TRUE(booted.RunUntilMainMenu());
    menu = dynamic_cast<cMainMenuForm*>(booted.MainMenu());
    ASSERT_NE(menu, nullptr);
  }

  bool Until(const std::function<bool()>& condition, float timeout) {
    return game.RunUntil(condition, timeout, kStep);
  }
  static bool Working(const cGameWindow* window) {
    return window != nullptr && window->GetState() == cGameWindow::kWorking;
  }

  // Start in the main menu, the map expecting the location, its close: the location works.
  cLocationForm* Play(const std::string& expected) {
    game.ClickObject(menu->FindChildRecursive("start"));
    EXPECT_TRUE(Until([] { return travelMap.load() != nullptr; }, 3));
    auto* map = dynamic_cast<cMapForm*>(travelMap.load());
    if (map == nullptr) return nullptr;
    cGameObject* close = map->FindChild("close");
    EXPECT_TRUE(Until([&] {
      const cLocationForm* built = locationToOpen.load();
      return built != nullptr && built->GetName() == expected && map->IsCompleteShown() && Working(map) &&
             close->IsEnabled() && close->GetEffectiveColor().a >= 1;
    }, cBootedGame::kLoaderTimeout)) << expected;
    cLocationForm* opened = locationToOpen.load();
    game.ClickObject(close);
    EXPECT_TRUE(Until([&] {
      return Working(opened) && !map->IsVisible() && opened->GetEffectiveColor().a >= 1 &&
             opened->GetStateName() == "main";
    }, 5)) << expected;
    return opened;
  }

  // Back to the main menu as the in-game menu leads there: the location saves itself as it goes.
  void Quit() {
    cLocationForm* top = topLocation.load();
    ASSERT_NE(top, nullptr);
    top->BackToMainMenu(false);
    ASSERT_TRUE(Until([&] { return topLocation.load() == nullptr && Working(menu) && menu->IsEnabled(); }, 5));
  }

  // The profiles read again from their folder, the current player's file with them: what the
  // next start of the program finds.
  void Restart() {
    booted.profiles->Load();
    ASSERT_NE(currentProgress, nullptr);
  }

  // The lines the dialogue shows, in order, as the player clicks through it.
  std::vector<std::u16string> ClickThroughDialogue(const cDialogManager& dialogs) {
    std::vector<std::u16string> lines;
    for (int click = 0; click < 12 && dialogs.IsActive(); ++click) {
      game.RunFor(0.5f, kStep);
      cGameWindow* speaker = dialogs.GetCurrentSpeaker();
      auto* text =
          speaker != nullptr ? dynamic_cast<cGameText*>(speaker->FindChildByPath("cloud/text")) : nullptr;
      if (text != nullptr && (lines.empty() || lines.back() != text->TextModel().GetText())) {
        lines.push_back(text->TextModel().GetText());
      }
      game.Click(500, 700);
    }
    return lines;
  }

  cRenderImage Picture(const std::string& name) {
    game.Render();
    cRenderImage picture = game.Screenshot();
    const auto folder = std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(picture.WritePng((folder / ("DemoResume_" + name + ".png")).string())) << name;
    return picture;
  }

  // The panel shown, with items carried and an aim given, as the scenario's commands give them.
  static cGamePanel* ShowPanelWithItems(cLocationForm* room) {
    room->ShowPanel(true);
    cGamePanel* panel = GetGamePanel();
    if (panel == nullptr) return nullptr;
    D3DXMATRIX source;
    D3DXMatrixIdentity(&source);
    panel->AddInventory(source, "key", 2, false);
    panel->AddInventory(source, "rope", 1, false);
    panel->GetAim("open_box", u"Open the box", 0);
    return panel;
  }

  // A resource folder added over the demo's "data" for the test's lifetime, so its files replace
  // the demo's of the same name; it goes after the game.
  struct cDataOverride {
    cTempFolder folder;
    bool added = false;
    void Add(const std::string& path, const std::string& bytes) {
      std::filesystem::create_directories(std::filesystem::path(folder.Path() + "/" + path).parent_path());
      cTempFolder::WriteFile(folder.Path() + "/" + path, bytes);
      GetResourceManager()->AddSource(folder.Path());
      added = true;
    }
    ~cDataOverride() {
      if (added) GetResourceManager()->RemoveSource(folder.Path());
    }
  };

  // The record's place made location2, played into; the panel shown with the items and the aim.
  cGamePanel* EnterLocation2WithItems() {
    currentProgress->currentLocation = "location2";
    location = Play("location2");
    if (location == nullptr) return nullptr;
    cGamePanel* panel = ShowPanelWithItems(location);
    game.RunFor(1, kStep);
    return panel;
  }

  cDataOverride dataOverride;
  cDebugCapture log;
  cBootedGame booted;
  cHeadlessGame& game = booted.game;
  cMainMenuForm* menu = nullptr;
  cLocationForm* location = nullptr;
};

std::string DemoFile(const std::string& path) {
  std::ifstream file(std::string(DEMO_DATA_DIR) + "/" + path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// The first occurrence of what replaced by with; a copy that no longer holds it fails the test.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  EXPECT_NE(at, std::string::npos) << what;
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

// Whether some pixel of the screen rectangle is near white (the console font's letters).
bool HasLetterPixel(const cRenderImage& picture, uint32_t left, uint32_t top, uint32_t right, uint32_t bottom) {
  for (uint32_t y = top; y < bottom; ++y) {
    for (uint32_t x = left; x < right; ++x) {
      if (MaxChannelDifference(picture.Pixel(x, y) | 0xFF000000u, 0xFFFFFFFFu) <= 24) return true;
    }
  }
  return false;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace

// Quit in location2 and start again: the same location, with the panel, the carried items, the
// aim and the objects' state as they were.
TEST_F(DemoResumeTest, QuittingInLocation2AndStartingAgainResumesThere) {
  cGamePanel* panel = EnterLocation2WithItems();
  ASSERT_NE(panel, nullptr);
  location->FindChild("comic_trigger")->SetVisible(false);
  game.RunFor(kStep, kStep);
  // The key's count "2" is readable below its item: letter pixels under the first slot's right half.
  const cRenderImage picture = Picture("location2_with_items");
  cGameObject* slot = panel->FindChildByPath("slots_parent/inventory_0");
  const D3DXMATRIX& at = slot->GetWorldMatrix();
  const auto screenY = uint32_t(cHeadlessGame::kScreenHeight - at._42);
  EXPECT_TRUE(HasLetterPixel(picture, uint32_t(at._41), screenY + 34, uint32_t(at._41) + 32, screenY + 48));
  const uint32_t started = currentProgress->gamesStarted;

  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_TRUE(std::filesystem::exists(booted.folder.FileOf(kPlayer)));
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(currentProgress->currentLocation, "location2");

  location = Play("location2");
  ASSERT_NE(location, nullptr);
  panel = GetGamePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsVisible());
  EXPECT_TRUE(panel->HasInventory("key", 2));
  EXPECT_TRUE(panel->HasInventory("rope", 1));
  EXPECT_EQ(currentProgress->aims["open_box"], 1u);
  EXPECT_FALSE(location->FindChild("comic_trigger")->IsVisible());
  EXPECT_TRUE(location->FindChild("finale")->IsVisible());
  EXPECT_EQ(currentProgress->gamesStarted, started);
  EXPECT_EQ(log.Text().find("): Error: "), std::string::npos) << log.Text();
}

// A puzzle of the hall won (skipped, which counts as a win), then quit and started again: the hall
// comes back with that stand's mark shown and the others hidden.
TEST_F(DemoResumeTest, ThePuzzleHallKeepsItsSolvedPuzzlesOverARestart) {
  currentProgress->currentLocation = "location3";
  location = Play("location3");
  ASSERT_NE(location, nullptr);
  game.ClickObject(location->FindChild("phone_stand"));
  auto* phone = dynamic_cast<cMiniGameForm*>(location->FindChild("phone"));
  ASSERT_NE(phone, nullptr);
  ASSERT_TRUE(Until([&] { return Working(phone) && phone->IsSkipReady(); }, 3));
  game.ClickObject(phone->FindChildByPath("border/skip"));
  cGameObject* mark = location->FindObject("phone_stand.solved");
  ASSERT_NE(mark, nullptr);
  ASSERT_TRUE(Until([&] { return !phone->IsVisible() && mark->IsVisible(); }, 5));

  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(currentProgress->currentLocation, "location3");
  location = Play("location3");
  ASSERT_NE(location, nullptr);
  EXPECT_TRUE(location->FindObject("phone_stand.solved")->IsVisible());
  EXPECT_FALSE(location->FindObject("bag_stand.solved")->IsVisible());
  EXPECT_EQ(log.Text().find("): Error: "), std::string::npos) << log.Text();
}

// A finished game (the credits were shown) started again is a new game from the first location,
// one more game started, nothing carried.
TEST_F(DemoResumeTest, AFinishedGameStartsAgainFromTheFirstLocation) {
  ASSERT_NE(EnterLocation2WithItems(), nullptr);
  const uint32_t started = currentProgress->gamesStarted;
  currentProgress->finished = true;
  ASSERT_NO_FATAL_FAILURE(Quit());
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_TRUE(currentProgress->finished);

  location = Play("location1");
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(currentProgress->gamesStarted, started + 1);
  EXPECT_FALSE(currentProgress->finished);
  EXPECT_TRUE(currentProgress->inventory.empty());
  EXPECT_TRUE(location->FindChild("key")->IsVisible()) << "the start-up ran";
}

// A player's file cut short: one line names it, and the player starts afresh in the first
// location.
TEST_F(DemoResumeTest, ATruncatedProfileLogsOneLineAndTheGameStartsAfresh) {
  currentProgress->currentLocation = "location2";
  ASSERT_NE(Play("location2"), nullptr);
  ASSERT_NO_FATAL_FAILURE(Quit());
  const std::string file = booted.folder.FileOf(kPlayer);
  const auto size = std::filesystem::file_size(file);
  ASSERT_GT(size, 8u);
  std::filesystem::resize_file(file, size / 2);
  log.Clear();

  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Occurrences(log.Text(), "The profile of player ann in "), 1u) << log.Text();
  EXPECT_EQ(Occurrences(log.Text(), " is damaged: the player starts afresh"), 1u) << log.Text();
  EXPECT_TRUE(currentProgress->currentLocation.empty());
  location = Play("location1");
  ASSERT_NE(location, nullptr);
  EXPECT_TRUE(location->FindChild("key")->IsVisible()) << "the start-up ran";
}

// The debug keys work only in cheat mode (F4 fills the hint charge); the hint button then points
// at the next step, the finale, and spends the charge.
TEST_F(DemoResumeTest, CheatKeysOnlyInCheatModeAndTheHintButtonPointsAtTheNextStep) {
  cGamePanel* panel = EnterLocation2WithItems();
  ASSERT_NE(panel, nullptr);
  for (const bool cheat : {false, true}) {
    SCOPED_TRACE(cheat);
    booted.profiles->SetCheat(cheat);
    currentProgress->hintCharge = 0;
    game.KeyPress(DIK_F4);
    game.RunFor(2 * kStep, kStep);
    // Without the key the charge only grows with time.
    EXPECT_EQ(currentProgress->hintCharge >= 1, cheat);
  }
  game.ClickObject(panel->FindChild("hint_button"));
  game.RunFor(2 * kStep, kStep);
  EXPECT_LT(currentProgress->hintCharge, 0.1f) << "spent";
  cGameObject* finale = location->FindChild("finale");
  finale->UpdateWorldBounds();
  const cAABB& box = finale->GetWorldBox();
  const D3DXMATRIX& marker = panel->GetHintFx()->GetWorldMatrix();
  EXPECT_TRUE(marker._41 >= box.min.x && marker._41 <= box.max.x && marker._42 >= box.min.y && marker._42 <= box.max.y)
      << "the hint marker at (" << marker._41 << ", " << marker._42 << ")";
  Picture("hint");
}

// An item held on the cursor and a click that no branch of the scenario takes: the heroine says
// one of the "wrong" lines.
TEST_F(DemoResumeTest, AWrongClickWithAnItemHeldPlaysAWrongLine) {
  cGamePanel* panel = EnterLocation2WithItems();
  ASSERT_NE(panel, nullptr);
  game.ClickObject(panel->FindChildByPath("slots_parent/inventory_0"));
  ASSERT_TRUE(Until([&] { return !panel->GetCursorItemName().empty(); }, 1));
  cDialogManager* dialogs = GetDialogManager();
  ASSERT_NE(dialogs, nullptr);
  ASSERT_FALSE(dialogs->IsActive());
  game.ClickObject(location->FindChild("comic_trigger"));
  ASSERT_TRUE(Until([&] { return dialogs->IsActive() && dialogs->GetCurrentSpeaker() != nullptr; }, 1));
  EXPECT_EQ(dialogs->GetCurrentSpeaker(), dialogs->GetSpeaker("heroine"));
  Picture("wrong_click");
}

// Back to the main menu in the middle of the door's dialogue, and on again: the dialogue went with
// the location it was said in. The location built again asks for it afresh, so the player sees
// its three lines once, in order, and no line left over from before; then the room takes clicks
// (the key goes into the inventory).
TEST_F(DemoResumeTest, AMenuTripInTheMiddleOfADialogueLeavesNoLineBehind) {
  location = Play("location1");
  ASSERT_NE(location, nullptr);
  cDialogManager* dialogs = GetDialogManager();
  ASSERT_NE(dialogs, nullptr);
  game.ClickObject(location->FindChild("door"));
  ASSERT_TRUE(Until([&] { return dialogs->GetCurrentSpeaker() == dialogs->GetSpeaker("heroine"); }, 2));
  ASSERT_GT(dialogs->QueuedLines(), 0u);

  ASSERT_NO_FATAL_FAILURE(Quit());
  location = Play("location1");
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(ClickThroughDialogue(*dialogs),
            (std::vector<std::u16string>{u"The door is locked.", u"See what the chest holds.",
                                         u"I will search the room."}));
  game.ClickObject(location->FindChild("key"));
  cGamePanel* panel = GetGamePanel();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Until([&] { return panel->HasInventory("key", 1); }, 1));
}

// A copy of location2's scenario with a misspelt keyword in "main" and a missing object in a
// "hide" that "startup" runs once: the missing object's one line, the misspelt element skipped
// without a line, and the location still plays (the old photograph shows its comic).
TEST_F(DemoResumeTest, ABadScenarioLogsItsLineAndTheLocationStillPlays) {
  std::string scenario = DemoFile("data/scenarios/location2.xml");
  scenario = Replaced(scenario, "<state name=\"startup\">\n\t\t<state name=\"main\"/>",
                      "<state name=\"startup\">\n\t\t<hide><item name=\"no_such_object\"/><state name=\"main\"/></hide>");
  scenario = Replaced(scenario, "<state name=\"main\">", "<state name=\"main\">\n\t\t<shwo><item name=\"finale\"/></shwo>");
  dataOverride.Add("scenarios/location2.xml", scenario);
  currentProgress->currentLocation = "location2";
  location = Play("location2");
  ASSERT_NE(location, nullptr);
  game.ClickObject(location->FindChild("comic_trigger"));
  EXPECT_TRUE(Until([&] { return location->GetComics("comic_intro")->IsVisible(); }, 2));
  EXPECT_EQ(Occurrences(log.Text(), "Object 'no_such_object' not found"), 1u) << log.Text();
  EXPECT_EQ(Occurrences(log.Text(), "unknown scenario command 'shwo' skipped"), 1u) << log.Text();
  EXPECT_EQ(Occurrences(log.Text(), "): Error: "), 1u) << log.Text();
}

// The name prompt of a first start is drawn over the whole main menu: where the start button lies
// under the dialog's panel, the panel shows as it does clear of the buttons.
TEST(DemoFirstStartTest, TheNamePromptIsDrawnOverTheMainMenusButtons) {
  cBootedGame booted;
  ASSERT_TRUE(booted.RunUntilMainMenu());
  ASSERT_TRUE(booted.game.RunUntil([] {
    const cGameWindow* dialog = GetEditBoxDialog();
    return dialog != nullptr && dialog->GetState() == cGameWindow::kWorking && dialog->GetEffectiveColor().a >= 1;
  }, 2));
  cGameObject* start = booted.MainMenu()->FindChildRecursive("start");
  cGameObject* panel = GetEditBoxDialog()->FindChildByPath("window_profile_small_q/panel");
  ASSERT_NE(panel, nullptr);
  booted.game.Render();
  const cRenderImage picture = booted.game.Screenshot();
  picture.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "DemoResume_name_prompt.png").string());
  for (cGameObject* object : {start, panel}) object->UpdateWorldBounds();
  const cAABB& button = start->GetWorldBox();
  const cAABB& back = panel->GetWorldBox();
  ASSERT_TRUE(button.max.x < back.max.x && button.min.y > back.min.y) << "the button lies under the panel";
  // Inside the button's lower right corner, and inside the panel's lower left corner.
  const uint32_t underButton = picture.Pixel(uint32_t(button.max.x - 4), uint32_t(cHeadlessGame::kScreenHeight - button.min.y - 4));
  const uint32_t panelOnly = picture.Pixel(uint32_t(back.min.x + 4), uint32_t(cHeadlessGame::kScreenHeight - back.min.y - 4));
  EXPECT_LE(MaxChannelDifference(underButton, panelOnly), 12) << std::hex << underButton << " against " << panelOnly;
}

