#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cMessageBoxOk.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/LocationChange.h"
#include "sources/cGameScreen.h"
#include "sources/cLocationForm.h"
#include "sources/cLocationLoader.h"
#include "sources/cMainMenuForm.h"
#include "sources/cMapForm.h"
#include "support/DebugCapture.h"
#include "support/HeldResource.h"
#include "support/TempFolder.h"
#include "support/cBootedGame.h"

namespace {

using cCall = cSoundSet::cCall;

bool Played(const std::string& name) {
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  return std::any_of(calls.begin(), calls.end(), [&](const cCall& call) { return call.name == name && !call.stop; });
}

std::string CurrentCursor() { return GetCursorManager()->GetCurrentName(); }

// As the scenario's map action would, the map opens before each location change starts its loader;
// its "close" opens the new location.
struct cMapFirst {
  explicit cMapFirst(cMapForm* map) {
    SetLocationLoaderStarter([map](const std::string& name) {
      map->Open();
      cLocationLoader::Start(name, false);
    });
  }
  ~cMapFirst() { SetLocationLoaderStarter({}); }
};

// The game booted to its main menu with the player "ann", then started from the menu.
class PlayFromMenuThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(booted.profiles->Create(u"ann"));
    ASSERT_TRUE(booted.profiles->Select(u"ann"));
    ASSERT_TRUE(booted.RunUntilMainMenu());
    menu = dynamic_cast<cMainMenuForm*>(booted.MainMenu());
    ASSERT_NE(menu, nullptr);
    game.RunFor(0.3f);
  }
  // The start button; the frames until the map works, expecting the location.
  cMapForm* Start() {
    GetSoundSet()->ClearRecord();
    game.ClickObject(menu->FindChildRecursive("start"));
    EXPECT_TRUE(game.RunUntil([] { return cLocationLoader::LiveCount() > 0 || locationToOpen.load() != nullptr; }, 2));
    auto* map = dynamic_cast<cMapForm*>(travelMap.load());
    EXPECT_NE(map, nullptr);
    return map;
  }
  // Frames until the location the map expects has joined and "close" may be clicked.
  cLocationForm* WaitForLocation(cMapForm* map) {
    EXPECT_TRUE(booted.RunUntilMapLocationReady(map));
    return locationToOpen.load();
  }
  // From the main menu into the first location, opened and working.
  cLocationForm* Enter() {
    cMapForm* map = Start();
    cLocationForm* location = WaitForLocation(map);
    game.ClickObject(map->FindChild("close"));
    EXPECT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking && !map->IsVisible(); }, 3));
    return location;
  }

  // Scenarios a test leaves the loader thread reading: they go after the game has stopped its
  // threads and freed what the loader built from them.
  std::vector<std::unique_ptr<cHeldResource<cResourceXml>>> scenarios;
  cBootedGame booted;
  cHeadlessGame& game = booted.game;
  cMainMenuForm* menu = nullptr;
};

}  // namespace

// Start -> "game_start" -> "on_game": the menu closes and the map opens expecting a location;
// the loader builds "location1" with the hourglass until it joins under the page-turn window;
// the map plays "complete" and enables "close"; "close" opens the location and turns the page.
TEST_F(PlayFromMenuThreadTest, PlayStartsFromTheMainMenuThroughTheMap) {
  cMapForm* map = Start();
  ASSERT_NE(map, nullptr);
  EXPECT_TRUE(Played(cMainMenuForm::kStartSound));
  EXPECT_TRUE(map->IsExpectingLocation());
  EXPECT_FALSE(map->FindChild("close")->IsEnabled());
  EXPECT_EQ(menu->GetState(), cGameWindow::kDisappear);
  if (locationToOpen.load() == nullptr) {
    EXPECT_EQ(CurrentCursor(), cLocationLoader::kBusyCursor);
  }

  cLocationForm* location = WaitForLocation(map);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->GetName(), "location1");
  EXPECT_EQ(topLocation.load(), location);
  EXPECT_EQ(location->GetParent(), GetPageTurnWindow()->FindChildByPath("rt/target"));
  EXPECT_EQ(location->GetOpenSound()->Name(), cLocationLoader::kOpenSound);
  EXPECT_EQ(CurrentCursor(), cLocationLoader::kNormalCursor);
  EXPECT_EQ(currentProgress->currentLocation, "location1");
  EXPECT_FALSE(location->FindChild("chest_open")->IsVisible()) << "the start-up ran";
  EXPECT_TRUE(map->FindChild("close")->IsEnabled());
  EXPECT_EQ(location->GetState(), cGameWindow::kHidden) << "the loader never opens it";

  GetSoundSet()->ClearRecord();
  game.ClickObject(map->FindChild("close"));
  EXPECT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking; }, 3));
  EXPECT_TRUE(Played(cLocationLoader::kOpenSound));
  EXPECT_TRUE(game.RunUntil([&] { return !map->IsVisible(); }, 3));
  EXPECT_TRUE(game.RunUntil([] { return cLocationLoader::LiveCount() == 0; }, 1)) << "the loader is released";
  game.RunFor(0.5f);
  const cRenderImage picture = game.SaveScreenshot("PlayFromTheMainMenu");
  EXPECT_NE(picture.Pixel(130, 768 - 330), picture.Pixel(512, 60)) << "the door is drawn";
}

// "startup.txt" as an editor saves it, its line ended, starts the game in the location it names. A
// name that no location has is logged and the game starts where it would without the file; the
// player's record never keeps that name.
TEST_F(PlayFromMenuThreadTest, TheStartupFileNamesTheFirstLocationWhateverItsLineEnd) {
  const struct {
    const char* file;
    const char* entered;
    const char* logged;
  } starts[] = {
      {"location2\r\n", "location2", nullptr},
      {"nowhere\n", "location1", "Error: startup.txt names the location 'nowhere', which does not exist"}};
  for (const auto& start : starts) {
    SCOPED_TRACE(start.file);
    currentProgress->currentLocation.clear();
    cTempFolder::WriteFile("startup.txt", start.file);
    cDebugCapture log;
    cLocationForm* location = Enter();
    ASSERT_NE(location, nullptr);
    EXPECT_EQ(location->GetName(), start.entered);
    EXPECT_TRUE(location->HasScene());
    EXPECT_EQ(currentProgress->currentLocation, start.entered);
    if (start.logged != nullptr) {
      EXPECT_NE(log.Text().find(start.logged), std::string::npos) << log.Text();
    } else {
      EXPECT_EQ(log.Text().find("Error"), std::string::npos) << log.Text();
    }
    location->BackToMainMenu(true);
    EXPECT_TRUE(game.RunUntil(
        [&] { return menu->GetState() == cGameWindow::kWorking && topLocation.load() == nullptr; }, 3));
  }
}

// A location with neither scene nor scenario (a scenario asks for it): an error line naming it, an
// empty location that the map still opens, and the player can still leave it.
TEST_F(PlayFromMenuThreadTest, AnUnknownLocationLoadsEmptyAndCanBeLeft) {
  game.AddSceneResource("room_a", R"(<object name="door" tooltip="true"/>)");
  cHeldResource<cResourceXml> roomA("room_a", R"(<scenario><state name="startup"><state name="main"/></state>
      <state name="main"><location><item name="nowhere"/></location></state></scenario>)");
  currentProgress->currentLocation = "room_a";
  cMapForm* map = Start();
  ASSERT_NE(map, nullptr);
  cMapFirst mapFirst(map);
  ASSERT_NE(WaitForLocation(map), nullptr);
  cDebugCapture log;
  game.ClickObject(map->FindChild("close"));
  cLocationForm* location = WaitForLocation(map);
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->GetName(), "nowhere");
  EXPECT_FALSE(location->HasScene());
  EXPECT_TRUE(location->GetChildren().empty());
  EXPECT_NE(log.Text().find("Location 'nowhere' has no scene"), std::string::npos) << log.Text();

  game.ClickObject(map->FindChild("close"));
  EXPECT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking; }, 3));
  location->BackToMainMenu(true);
  EXPECT_TRUE(game.RunUntil([&] { return menu->GetState() == cGameWindow::kWorking; }, 3));
  EXPECT_TRUE(game.RunUntil([&] { return topLocation.load() == nullptr; }, 3)) << "the location is deleted";
}

// Back to the main menu: with keepScreen the page-turn window closes with the location; without
// it the location goes black as for a change. Either way the menu opens and the cursor is plain.
TEST_F(PlayFromMenuThreadTest, BackToMainMenuClosesTheLocationAndOpensTheMenu) {
  for (const bool keepScreen : {true, false}) {
    SCOPED_TRACE(keepScreen);
    cLocationForm* location = Enter();
    ASSERT_NE(location, nullptr);
    GetCursorManager()->SetCursor("lens");
    GetSoundSet()->ClearRecord();
    location->BackToMainMenu(keepScreen);
    const std::vector<cCall>& calls = GetSoundSet()->Record();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls[0], (cCall{"", false, false, true})) << "every sound stops";
    EXPECT_EQ(locationChangePending.load(), !keepScreen);
    EXPECT_EQ(replacedLocation.load(), location);
    EXPECT_EQ(GetPageTurnWindow()->GetState() == cGameWindow::kDisappear, keepScreen);
    if (!keepScreen) {
      EXPECT_EQ(location->GetColor().a, 0.0f);
    }
    EXPECT_EQ(CurrentCursor(), "cursor");
    EXPECT_TRUE(game.RunUntil([&] { return menu->GetState() == cGameWindow::kWorking && menu->IsEnabled(); }, 3));
    game.RunFor(0.3f);
  }
}

// The map action's first step: sounds stop, the location closes with its page-turn window, the
// shared dialogs close.
TEST_F(PlayFromMenuThreadTest, OpenMapClosesTheLocationAndTheSharedDialogs) {
  cLocationForm* location = Enter();
  ASSERT_NE(location, nullptr);
  ShowMessageOk(u"title", u"text", {});
  EXPECT_TRUE(GetMessageBoxOk()->IsVisible());
  GetSoundSet()->ClearRecord();
  location->OpenMap();
  ASSERT_FALSE(GetSoundSet()->Record().empty());
  EXPECT_EQ(GetSoundSet()->Record()[0], (cCall{"", false, false, true}));
  EXPECT_EQ(location->GetState(), cGameWindow::kDisappear);
  EXPECT_EQ(GetMessageBoxOk()->GetState(), cGameWindow::kDisappear);
}

// Quitting while the first location builds: the threads stop, the build is joined, and the
// loader and the form it posted are freed with the game (the leak check stays quiet).
TEST_F(PlayFromMenuThreadTest, QuittingWhileALocationLoadsEndsCleanly) {
  GetSoundSet()->ClearRecord();
  game.ClickObject(menu->FindChildRecursive("start"));
  ASSERT_TRUE(game.RunUntil([] { return cLocationLoader::LiveCount() > 0; }, 2));
}

// Location changes one after another, each build on the loader thread overlapping the deletion of
// the location it replaces on the main thread: "room_a" asks for "room_b" as soon as it opens and
// "room_b" for "room_a", the map opening before each loader starts. Each old location is deleted,
// the record names the new one, and the last change is still loading when the game ends.
TEST_F(PlayFromMenuThreadTest, ChangesOverlapTheBuildWithTheDeletionOfTheReplacedLocation) {
  constexpr const char* kRoomScene = R"(<object name="door" tooltip="true"/><object name="lamp" tooltip="true"/>)";
  game.AddSceneResource("room_a", kRoomScene);
  game.AddSceneResource("room_b", kRoomScene);
  const auto scenario = [](const char* next) {
    return std::string("<scenario><state name=\"startup\"><state name=\"main\"/></state><state name=\"main\">"
                       "<location><item name=\"") + next + "\"/></location></state></scenario>";
  };
  scenarios.push_back(std::make_unique<cHeldResource<cResourceXml>>("room_a", scenario("room_b")));
  scenarios.push_back(std::make_unique<cHeldResource<cResourceXml>>("room_b", scenario("room_a")));
  currentProgress->currentLocation = "room_a";
  cMapForm* map = Start();
  ASSERT_NE(map, nullptr);
  cMapFirst mapFirst(map);

  std::string current = "room_a";
  for (int change = 0; change <= 6; ++change) {
    SCOPED_TRACE(current);
    cLocationForm* built = WaitForLocation(map);
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetName(), current);
    EXPECT_EQ(topLocation.load(), built);
    EXPECT_EQ(currentProgress->currentLocation, current);
    const std::string previous = current == "room_a" ? "room_b" : "room_a";
    if (change > 0) {
      EXPECT_EQ(game.Find(previous), nullptr) << "the replaced location is deleted";
    }
    game.ClickObject(map->FindChild("close"));
    current = previous;
  }
  game.RunFor(0.1f);
}

// A location asks for a line while it is built, before it opens (its start-up gives the demo's
// "test/five_lines"): the line waits for that location's opening and shows there. Left for the
// main menu in the middle of the dialogue, and another player's game started, nothing of it
// comes back in the other player's location.
TEST_F(PlayFromMenuThreadTest, ALineAskedForBeforeTheLocationOpensPlaysThereAndGoesWithIt) {
  game.AddSceneResource("test", R"(<object name="door" tooltip="true"/>)");
  scenarios.push_back(std::make_unique<cHeldResource<cResourceXml>>(
      "test", R"(<scenario><state name="startup"><hint><item name="five_lines"/><state name="main"/></hint>
      </state><state name="main"/></scenario>)"));
  currentProgress->currentLocation = "test";
  cDialogManager* dialogs = GetDialogManager();
  ASSERT_NE(dialogs, nullptr);
  cMapForm* map = Start();
  ASSERT_NE(map, nullptr);
  cLocationForm* asking = WaitForLocation(map);
  ASSERT_NE(asking, nullptr);
  ASSERT_EQ(asking->GetName(), "test");
  EXPECT_FALSE(dialogs->IsActive()) << "the line waits for the location to open";
  game.ClickObject(map->FindChild("close"));
  const auto heroineSays = [&](const std::u16string& line) {
    auto* text = dynamic_cast<cGameText*>(dialogs->GetSpeaker("heroine")->FindChildByPath("cloud/text"));
    return text != nullptr && text->TextModel().GetText() == line;
  };
  ASSERT_TRUE(game.RunUntil([&] { return heroineSays(u"Line 1 of five."); }, 3));
  EXPECT_EQ(asking->GetState(), cGameWindow::kWorking);

  asking->BackToMainMenu(true);
  ASSERT_TRUE(game.RunUntil(
      [&] { return menu->GetState() == cGameWindow::kWorking && topLocation.load() == nullptr; }, 3));
  ASSERT_TRUE(booted.profiles->Create(u"bob"));
  ASSERT_TRUE(booted.profiles->Select(u"bob"));
  cLocationForm* location = Enter();
  ASSERT_NE(location, nullptr);
  EXPECT_EQ(location->GetName(), "location1");
  game.RunFor(0.5f);
  EXPECT_FALSE(dialogs->IsActive());
  EXPECT_EQ(dialogs->QueuedLines(), 0u);
  EXPECT_FALSE(dialogs->GetSpeaker("heroine")->IsVisible());
  EXPECT_FALSE(dialogs->GetSpeaker("guide")->IsVisible());
}

// The credits from the main menu: the menu hides at once, the movie plays and, once it has
// finished, the menu opens again.
TEST_F(PlayFromMenuThreadTest, CreditsPlayAndTheMenuComesBack) {
  game.ClickObject(menu->FindChildByPath(cMainMenuForm::kCreditsButton));
  ASSERT_TRUE(game.RunUntil([&] { return game.Find(cMainMenuForm::kCreditsName) != nullptr; }, 0.2f));
  EXPECT_FALSE(menu->IsVisible());
  EXPECT_TRUE(game.RunUntil([&] { return game.Find(cMainMenuForm::kCreditsName) == nullptr; }, 6));
  EXPECT_TRUE(game.RunUntil([&] { return menu->IsVisible() && menu->GetState() == cGameWindow::kWorking; }, 2));
}
