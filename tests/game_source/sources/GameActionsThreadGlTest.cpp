#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render/cRenderImage.h"
#include "source/impl/cGameScene.h"
#include "sources/LocationChange.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/cLocationLoader.h"
#include "sources/cMainMenuForm.h"
#include "sources/cMapForm.h"
#include "support/TempFolder.h"
#include "support/cBootedGame.h"

namespace {

// The demo played from the main menu with the player "ann": the locations come through the
// loader and the travel map, as in the game.
class GameActionsThreadTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(booted.profiles->Create(u"ann"));
    ASSERT_TRUE(booted.profiles->Select(u"ann"));
    ASSERT_TRUE(booted.RunUntilMainMenu());
    menu = booted.MainMenu();
    ASSERT_NE(menu, nullptr);
    game.RunFor(0.3f);
  }
  void TearDown() override { SetLocationLoaderStarter({}); }

  // Frames until the location the map expects has joined, then its "close" opens it.
  cLocationForm* OpenFromMap() {
    auto* map = dynamic_cast<cMapForm*>(travelMap.load());
    EXPECT_NE(map, nullptr);
    if (map == nullptr) return nullptr;
    EXPECT_TRUE(booted.RunUntilMapLocationReady(map));
    cLocationForm* location = locationToOpen.load();
    game.ClickObject(map->FindChild("close"));
    EXPECT_TRUE(game.RunUntil(
        [&] { return location != nullptr && location->GetState() == cGameWindow::kWorking && !map->IsVisible(); }, 3));
    // Clicks reach it once it has faded in.
    EXPECT_TRUE(game.RunUntil([&] { return location != nullptr && location->GetEffectiveColor().a >= 1; }, 3));
    return location;
  }
  // From the main menu into the first location.
  cLocationForm* Enter() {
    game.ClickObject(menu->FindChildRecursive("start"));
    EXPECT_TRUE(game.RunUntil([] { return travelMap.load() != nullptr; }, 2));
    return OpenFromMap();
  }
  void Click(cLocationForm* location, const std::string& name) { game.ClickObject(location->FindChild(name)); }

  cBootedGame booted;
  cHeadlessGame& game = booted.game;
  cGameWindow* menu = nullptr;
};

}  // namespace

// location1 is left for location2 and entered again through location2's exit, whose map action
// completes the map's first page: location1 comes back as the player left it, without its
// start-up.
TEST_F(GameActionsThreadTest, ALocationLeftAndEnteredAgainComesBackFromTheRecord) {
  cLocationForm* first = Enter();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetName(), "location1");
  Click(first, "key");
  ASSERT_TRUE(game.RunUntil([&] { return !first->FindChild("key")->IsVisible(); }, 1)) << "the key is taken";
  first->FindChild("painting")->SetVisible(false);

  // The change as a map action before a location command makes it: the map opens, then the
  // loader starts.
  SetLocationLoaderStarter([](const std::string& name) {
    travelMap.load()->Open();
    cLocationLoader::Start(name, false);
  });
  pendingLocationName = "location2";
  locationChangePending = true;
  cLocationForm* second = OpenFromMap();
  SetLocationLoaderStarter({});
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->GetName(), "location2");
  ASSERT_NE(currentProgress->FindLocation("location1"), nullptr) << "saved when it closed";

  currentProgress->mapEntries = {0, 1};
  Click(second, "exit");
  EXPECT_EQ(currentProgress->mapEntries, (std::vector<uint32_t>{1, 0})) << "the exit's map action completed page 1 anew";
  cLocationForm* again = OpenFromMap();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetName(), "location1");
  EXPECT_FALSE(again->FindChild("key")->IsVisible());
  EXPECT_FALSE(again->FindChild("painting")->IsVisible());
  EXPECT_FALSE(again->FindChild("chest_open")->IsVisible()) << "the start-up's work stays";
  EXPECT_EQ(again->GetStateName(), "main");
  EXPECT_EQ(currentProgress->currentLocation, "location1");
  game.RunFor(0.5f);
  // Screen rows count from the top; the room's plain wall beside the painting is the reference.
  const cRenderImage picture = game.SaveScreenshot("LocationRestored");
  const auto at = [&](uint32_t x, uint32_t y) { return picture.Pixel(x, cHeadlessGame::kScreenHeight - y); };
  const uint32_t wall = at(400, 570);
  EXPECT_NE(at(130, 330), wall) << "the door is drawn";
  EXPECT_EQ(at(512, 560), wall) << "the painting is not";
  EXPECT_EQ(at(330, 140), wall) << "nor the key";
}

// The finale of location2: the credits play over the emptied screen and the main menu comes back.
TEST_F(GameActionsThreadTest, TheFinaleShowsTheCreditsAndThenTheMenu) {
  cTempFolder::WriteFile("startup.txt", "location2");
  cLocationForm* location = Enter();
  ASSERT_NE(location, nullptr);
  ASSERT_EQ(location->GetName(), "location2");
  Click(location, "finale");
  EXPECT_TRUE(currentProgress->finished);
  ASSERT_TRUE(game.RunUntil([&] { return game.Find(cMainMenuForm::kCreditsName) != nullptr; }, 0.5f));
  EXPECT_EQ(topLocation.load(), nullptr);
  EXPECT_TRUE(game.RunUntil([&] { return game.Find(cMainMenuForm::kCreditsName) == nullptr; }, 8));
  EXPECT_TRUE(game.RunUntil([&] { return menu->IsVisible() && menu->GetState() == cGameWindow::kWorking; }, 3));
}
