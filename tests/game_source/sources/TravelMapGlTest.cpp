#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "sources/cGameApp.h"
#include "sources/cGameConfig.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/cMapForm.h"
#include "support/cHeadlessGame.h"

namespace {

using cCall = cSoundSet::cCall;

// The demo's "diary": buttons "1".."3", marks "location0".."location3".
class TravelMapGlTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameConfig();
    currentProgress = &progress;
    locationLoading = false;
    locationToOpen = nullptr;
  }
  void TearDown() override {
    currentProgress = nullptr;
    locationToOpen = nullptr;
  }

  cMapForm* MakeMap() {
    cMapForm* map = static_cast<cMapForm*>(cMapForm::Create("map", game.Scene().GetDefaultCamera()));
    game.Frame();
    return map;
  }
  // Opens the map in the mode given and runs until it works.
  cMapForm* OpenMap(bool expectsLocation) {
    cMapForm* map = MakeMap();
    mapExpectsLocation = expectsLocation;
    map->Open();
    EXPECT_TRUE(game.RunUntil([&] { return map->GetState() == cGameWindow::kWorking; }, 3));
    return map;
  }
  static std::vector<bool> Visibility(const std::vector<cGameObject*>& objects) {
    std::vector<bool> visible;
    for (const cGameObject* object : objects) visible.push_back(object->IsVisible());
    return visible;
  }
  static std::u16string Description(cMapForm* map) {
    return static_cast<cGameText*>(map->GetDiaryText())->TextModel().GetText();
  }
  static std::u16string Text(const std::string& key) { return GetTextManager()->Get(key); }

  cHeadlessGame game;
  cGameProgress progress;
};

}  // namespace

// What each opening shows: the buttons of the completed pages, the selection of the last one (the
// last button for a page beyond them) with its mark and description, mark 0 with none.
TEST_F(TravelMapGlTest, OpeningShowsTheCompletedPagesAndSelectsTheLastOne) {
  const struct {
    std::vector<uint32_t> pages;
    std::vector<bool> buttons;
    int selected;  // -1: none
    std::vector<bool> marks;
  } cases[] = {
      {{}, {false, false, false}, -1, {true, false, false, false}},
      {{0, 2}, {true, false, true}, 2, {false, false, false, true}},
      {{2, 0}, {true, false, true}, 0, {false, true, false, false}},
      {{1, 7}, {false, true, false}, 2, {false, false, false, true}},
  };
  cMapForm* map = MakeMap();
  ASSERT_EQ(map->GetLocationButtons().size(), 3u);
  ASSERT_EQ(map->GetLocationMarks().size(), 4u);
  for (const auto& row : cases) {
    SCOPED_TRACE(testing::PrintToString(row.pages));
    progress.mapEntries = row.pages;
    mapExpectsLocation = false;
    map->Open();
    EXPECT_EQ(Visibility(map->GetLocationButtons()), row.buttons);
    EXPECT_EQ(Visibility(map->GetLocationMarks()), row.marks);
    cGameObject* selected = row.selected < 0 ? nullptr : map->GetLocationButtons()[size_t(row.selected)];
    EXPECT_EQ(map->GetSelected(), selected);
    for (cGameObject* button : map->GetLocationButtons()) EXPECT_EQ(button->IsEnabled(), button != selected);
    EXPECT_EQ(Description(map), Text("diary\\location" + std::to_string(row.selected + 1)));
    EXPECT_FALSE(Description(map).empty());
  }
}

// The hold, the depth, the layer, the map's music, and the modal stack.
TEST_F(TravelMapGlTest, OpeningHoldsAtItsDepthOnItsLayerWithItsMusic) {
  cMapForm* map = MakeMap();
  EXPECT_EQ(travelMap.load(), map);
  GetSoundSet()->ClearRecord();
  mapExpectsLocation = true;
  map->Open();
  EXPECT_TRUE(map->IsExpectingLocation());
  EXPECT_TRUE(mapExpectsLocation);
  EXPECT_FLOAT_EQ(map->GetAppearDelay(), cMapForm::kAppearDelay);
  EXPECT_FLOAT_EQ(map->GetWorldMatrix()._43, cMapForm::kDepth);
  EXPECT_EQ(map->FindChild("close")->GetSort(), cMapForm::kSort);
  EXPECT_EQ(game.Scene().GetTopModal(), map);
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  EXPECT_NE(std::find(calls.begin(), calls.end(), cCall{cMapForm::kMusic, true, true, false}), calls.end());
  EXPECT_FALSE(map->FindChild("close")->IsEnabled());
  game.RunFor(1.4f);
  EXPECT_EQ(map->GetState(), cGameWindow::kAppear) << "held for 1.5 s";
  EXPECT_FALSE(map->IsEnabled());
  EXPECT_TRUE(game.RunUntil([&] { return map->GetState() == cGameWindow::kWorking; }, 0.2f));
  EXPECT_TRUE(map->IsEnabled());
}

// A click on a shown button selects it: disabled, its mark shown, the previous one enabled again
// and its mark hidden, the description of its page.
TEST_F(TravelMapGlTest, AClickOnAButtonSelectsIt) {
  progress.mapEntries = {0, 1};
  cMapForm* map = OpenMap(false);
  const std::vector<cGameObject*>& buttons = map->GetLocationButtons();
  ASSERT_EQ(map->GetSelected(), buttons[1]);
  game.ClickObject(buttons[0]);
  ASSERT_TRUE(game.RunUntil([&] { return map->GetSelected() == buttons[0]; }, 0.2f));
  EXPECT_FALSE(buttons[0]->IsEnabled());
  EXPECT_TRUE(buttons[1]->IsEnabled());
  EXPECT_EQ(Visibility(map->GetLocationMarks()), (std::vector<bool>{false, true, false, false}));
  EXPECT_EQ(Description(map), Text("diary\\location1"));
}

// "complete": page N is recorded once and the map turns to it ("hide", then "show"); the same
// page again or 0 changes nothing.
TEST_F(TravelMapGlTest, CompletingAPageTurnsToItOnce) {
  cMapForm* map = OpenMap(false);
  cGameObject* page = map->FindChild("page");
  map->SetString("complete", "0");
  EXPECT_TRUE(progress.mapEntries.empty());
  EXPECT_EQ(map->GetPageState(), cMapForm::kPageIdle);

  map->SetString("complete", "2");
  EXPECT_EQ(progress.mapEntries, std::vector<uint32_t>{1});
  EXPECT_EQ(map->GetPageState(), cMapForm::kPageCompleted);
  game.Frame();
  EXPECT_EQ(map->GetPageState(), cMapForm::kPageShowing);
  EXPECT_EQ(map->GetSelected(), map->GetLocationButtons()[1]);
  EXPECT_TRUE(map->GetLocationButtons()[1]->IsVisible());
  EXPECT_TRUE(page->ObjectAnimation().IsMotionPlaying("show"));
  EXPECT_TRUE(game.RunUntil([&] { return map->GetPageState() == cMapForm::kPageIdle; }, 1));

  map->SetString("complete", "2");
  EXPECT_EQ(progress.mapEntries, std::vector<uint32_t>{1});
  EXPECT_EQ(map->GetPageState(), cMapForm::kPageIdle);
}

// Viewing mode: "close" works at once and closing brings the location's music back.
TEST_F(TravelMapGlTest, ViewingModeClosesAtOnceAndBringsTheMusicBack) {
  progress.musicTrack = "track01";
  cMapForm* map = OpenMap(false);
  EXPECT_TRUE(map->FindChild("close")->IsEnabled());
  GetSoundSet()->ClearRecord();
  game.ClickObject(map->FindChild("close"));
  EXPECT_TRUE(game.RunUntil([&] { return !map->IsVisible(); }, 1));
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  EXPECT_NE(std::find(calls.begin(), calls.end(), cCall{"track01", true, true, false}), calls.end());
  EXPECT_EQ(game.Scene().GetTopModal(), nullptr);
}

// Expecting a location: "close" stays disabled and a click does nothing while the location
// loads; once it has joined (locationToOpen) the map plays "complete" and "close" opens it.
TEST_F(TravelMapGlTest, ExpectingALocationCloseWaitsForTheLocation) {
  locationLoading = true;
  cMapForm* map = OpenMap(true);
  cGameObject* close = map->FindChild("close");
  EXPECT_FALSE(close->IsEnabled());
  map->OnCloseClick(close);
  EXPECT_EQ(map->GetState(), cGameWindow::kWorking) << "ignored while loading";
  EXPECT_TRUE(map->FindChild("loading_note")->ObjectAnimation().IsMotionPlaying("loading"));

  locationLoading = false;
  game.RunFor(0.2f);
  EXPECT_FALSE(map->IsCompleteShown()) << "no location built yet";
  game.AddSceneResource("hall", R"(<object name="door" tooltip="true"/>)");
  auto* location = new cLocationForm(nullptr, "hall");
  location->SetParent(game.Scene().GetDefaultCamera(), false);
  game.Frame();
  EXPECT_TRUE(map->IsCompleteShown());
  EXPECT_TRUE(close->IsEnabled());
  EXPECT_TRUE(map->FindChild("loading_note")->ObjectAnimation().IsMotionPlaying("complete"));
  // Still fading in: ignored.
  close->SetColor(1, 1, 1, 0.5f);
  game.Frame();
  map->OnCloseClick(close);
  EXPECT_EQ(map->GetState(), cGameWindow::kWorking);
  close->SetColor(1, 1, 1, 1);
  game.Frame();
  game.ClickObject(close);
  EXPECT_TRUE(game.RunUntil([&] { return !map->IsVisible(); }, 1));
  EXPECT_EQ(location->GetState(), cGameWindow::kWorking) << "opened by the map";
  EXPECT_EQ(game.Scene().GetTopModal(), nullptr);
}

// The map as the player sees it: the page, the completed page's button with its mark and its
// description, and the close button.
TEST_F(TravelMapGlTest, LooksLikeADiaryPage) {
  progress.mapEntries = {0};
  OpenMap(false);
  game.Render();
  const cRenderImage picture = game.Screenshot();
  picture.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "TravelMap.png").string());
  EXPECT_NE(picture.Pixel(512, 384), picture.Pixel(5, 5)) << "the page covers the middle";
}
