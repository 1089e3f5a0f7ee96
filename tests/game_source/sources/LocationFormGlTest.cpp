#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/cRenderImage.h"
#include "source/impl/cGameScene.h"
#include "sources/cGameConfig.h"
#include "sources/cKeptMusic.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/cScenarioCommand.h"
#include "support/DebugCapture.h"
#include "support/cHeadlessGame.h"

namespace {

std::vector<std::string> Names(const std::vector<cGameObject*>& objects) {
  std::vector<std::string> names;
  for (const cGameObject* object : objects) names.push_back(object->GetName());
  return names;
}

// A point on the part of the closed chest that the open one covers too, clear of the lettering.
constexpr float kChestX = 500, kChestY = 210;

class LocationFormGlTest : public testing::Test {
 protected:
  void SetUp() override { LoadGameConfig(); }

  // Built as the loader will build it, then placed under the default camera and opened.
  cLocationForm* BuildAndOpen(const std::string& name) {
    auto* location = new cLocationForm(nullptr, name);
    location->SetParent(game.Scene().GetDefaultCamera(), false);
    location->Open();
    game.RunFor(0.1f);
    return location;
  }
  uint32_t PixelAt(float x, float y) {
    game.Render();
    return game.Screenshot().Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y));
  }

  cHeadlessGame game;
};

}  // namespace

// A location goes by its scene's name as a minigame does: a location named like the demo's
// minigame "wire" is built from the minigame's scene, and the log says so, naming both.
TEST_F(LocationFormGlTest, ALocationNamedLikeAMinigameSaysItIsBuiltFromTheMinigamesScene) {
  cDebugCapture capture;
  cLocationForm* location = BuildAndOpen("wire");
  EXPECT_TRUE(location->HasScene());
  EXPECT_NE(capture.Text().find("Error: Location 'wire' is named like the minigame 'wire'"),
            std::string::npos)
      << capture.Text();
}

TEST_F(LocationFormGlTest, TheDemoLocationBuildsRunsItsStartupAndFadesTheChestOpen) {
  cDebugCapture capture;
  cLocationForm* location = BuildAndOpen("location1");
  EXPECT_EQ(capture.Text(), "");
  EXPECT_EQ(topLocation.load(), location);
  EXPECT_EQ(location->GetState(), cGameWindow::kWorking);

  EXPECT_EQ(Names(location->GetHoverObjects()),
            (std::vector<std::string>{"door", "key", "chest", "chest_open", "lock", "painting", "drawer",
                                      "indian", "cats"}));
  std::vector<std::string> groups;
  for (const cLocationForm::IspyGroup& group : location->GetIspyCandidates()) {
    groups.push_back(std::string(group.text.begin(), group.text.end()) + ":" + Names(group.objects).front() + "+" +
                     std::to_string(group.objects.size() - 1));
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"Cup:cup+0", "Book:book+0", "Candle:candle+0", "Coin:coin_1+1"}));
  ASSERT_EQ(location->GetStates().size(), 3u);
  EXPECT_EQ(location->GetStates().begin()->first, "main");

  // "startup" put the key out, kept the open chest away and moved on to "main".
  EXPECT_EQ(location->GetStateName(), "main");
  EXPECT_TRUE(location->FindChild("key")->IsVisible());
  EXPECT_TRUE(location->FindChild("key")->IsEnabled());
  EXPECT_FALSE(location->FindChild("chest_open")->IsVisible());
  EXPECT_TRUE(location->FindChild("door")->IsVisible());
  EXPECT_FALSE(location->FindChild("cup")->IsEnabled());
  const uint32_t closed = PixelAt(kChestX, kChestY);

  location->SetState("open_chest");
  const double fadeStart = game.Time();
  location->SetCurrentCommand(RunScenario(location->GetCurrentState()));
  EXPECT_TRUE(location->IsBusy());
  cGameObject* chest = location->FindChild("chest");
  cGameObject* open = location->FindChild("chest_open");
  EXPECT_TRUE(chest->IsVisible());
  EXPECT_TRUE(open->IsVisible());
  EXPECT_TRUE(open->IsEnabled());
  EXPECT_FALSE(chest->IsEnabled());
  EXPECT_TRUE(game.RunUntil([&] { return !location->IsBusy(); }, 1.0f));
  EXPECT_GE(game.Time() - fadeStart, 0.5);
  EXPECT_FALSE(chest->IsVisible());
  EXPECT_EQ(open->GetColor().a, 1.0f);

  const uint32_t opened = PixelAt(kChestX, kChestY);
  EXPECT_NE(opened, closed);
  EXPECT_EQ(opened >> 24, 0xFFu);
  game.Screenshot().WritePng(
      (std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "LocationFormGlTest.png").string());
  EXPECT_EQ(capture.Text(), "");
}

// The map can still open a location whose scene is missing: it is empty and works.
TEST_F(LocationFormGlTest, ALocationWithoutSceneStillOpens) {
  cDebugCapture capture;
  cLocationForm* location = BuildAndOpen("nowhere");
  EXPECT_NE(capture.Text().find("Location 'nowhere' has no scene"), std::string::npos) << capture.Text();
  EXPECT_EQ(locationToOpen.load(), location);
  EXPECT_TRUE(location->GetChildren().empty());
  EXPECT_EQ(location->GetState(), cGameWindow::kWorking);
}

// What the scenario's loaders register while a location builds: music kept once per sound,
// ambient sounds with their weights, item models, display texts.
TEST_F(LocationFormGlTest, BuildServicesKeepMusicSoundsModelsAndTexts) {
  cLocationForm* location = BuildAndOpen("location1");
  KeepMusicLoaded("track01");
  KeepMusicLoaded("track01");
  KeepMusicLoaded("no_such_track");
  ASSERT_EQ(cKeptMusic::Instance()->Tracks().size(), 1u);
  EXPECT_EQ(cKeptMusic::Instance()->Tracks()[0]->Name(), "track01");
  // The harness removes the demo's sources when it ends; the kept tracks must go first.
  cKeptMusic::Instance()->Clear();

  location->AddRandomSound("vents", 2.0f);
  location->AddRandomSound("keys", 0.5f);
  EXPECT_EQ(location->GetRandomSounds().size(), 2u);
  EXPECT_TRUE(location->GetRandomSounds()[0].sound);
  EXPECT_EQ(location->GetRandomSoundWeightSum(), 2.5f);

  const size_t itemModels = location->GetItemModelCount();
  location->PreloadItemModel("key");
  EXPECT_EQ(location->GetItemModelCount(), itemModels + 1);

  EXPECT_EQ(location->GetObjectText("coin_2"), u"Coin");
  EXPECT_EQ(location->GetObjectText("shadow"), u"");
  EXPECT_EQ(location->GetObjectText("nothing"), u"");
}
