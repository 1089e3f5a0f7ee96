#include <gtest/gtest.h>

#include <string>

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
    game.RunFor(0.3f);
  }
  // Frames until the location the map expects has joined, then its "close" opens it.
  cLocationForm* OpenFromMap() {
    auto* map = dynamic_cast<cMapForm*>(travelMap.load());
    EXPECT_NE(map, nullptr);
    if (map == nullptr) return nullptr;
    EXPECT_TRUE(game.RunUntil([&] { return map->IsCompleteShown() && map->GetState() == cGameWindow::kWorking; }, 30));
    cGameObject* close = map->FindChild("close");
    EXPECT_TRUE(game.RunUntil([&] { return close->GetEffectiveColor().a >= 1; }, 2));
    cLocationForm* location = locationToOpen.load();
    game.ClickObject(close);
    EXPECT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking && !map->IsVisible(); }, 3));
    return location;
  }
  // From the main menu into the first location.
  cLocationForm* Enter() {
    game.ClickObject(menu->FindChildRecursive("start"));
    EXPECT_TRUE(game.RunUntil([] { return travelMap.load() != nullptr; }, 2));
    return OpenFromMap();
  }

  cBootedGame booted;
  cHeadlessGame& game = booted.game;
  cGameWindow* menu = nullptr;
};

}  // namespace

// location1 is left for location2 and entered again from location2's exit, whose map action turns
// the map to the first page: location1 comes back as the player left it, without its start-up.
TEST_F(GameActionsThreadTest, ALocationLeftAndEnteredAgainComesBackFromTheRecord) {
  cLocationForm* first = Enter();
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->GetName(), "location1");
  first->FindChild("painting")->SetVisible(false);
  first->FindChild("door")->SetEnabled(false);

  // As a map action with a location command would: the map opens, then the loader starts.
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
  EXPECT_EQ(game.Find("location1"), nullptr) << "the first location is gone";
  ASSERT_NE(currentProgress->FindLocation("location1"), nullptr);

  game.ClickObject(second->FindChild("exit"));
  EXPECT_EQ(currentProgress->mapEntries, std::vector<uint32_t>{0}) << "the exit's map action completed page 1";
  cLocationForm* again = OpenFromMap();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetName(), "location1");
  EXPECT_NE(again, first);
  EXPECT_FALSE(again->FindChild("painting")->IsVisible());
  EXPECT_FALSE(again->FindChild("door")->IsEnabled());
  EXPECT_EQ(again->GetStateName(), "main");
  EXPECT_EQ(currentProgress->currentLocation, "location1");
}

// The finale of location2: the credits play over the emptied screen and the main menu comes back.
TEST_F(GameActionsThreadTest, TheFinaleShowsTheCreditsAndThenTheMenu) {
  cTempFolder::WriteFile("startup.txt", "location2");
  cLocationForm* location = Enter();
  ASSERT_NE(location, nullptr);
  ASSERT_EQ(location->GetName(), "location2");
  game.ClickObject(location->FindChild("finale"));
  EXPECT_TRUE(currentProgress->finished);
  ASSERT_TRUE(game.RunUntil([&] { return game.Find(cMainMenuForm::kCreditsName) != nullptr; }, 0.5f));
  EXPECT_EQ(topLocation.load(), nullptr);
  EXPECT_TRUE(game.RunUntil([&] { return game.Find(cMainMenuForm::kCreditsName) == nullptr; }, 8));
  EXPECT_TRUE(game.RunUntil([&] { return menu->IsVisible() && menu->GetState() == cGameWindow::kWorking; }, 3));
}
