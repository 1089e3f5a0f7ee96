/*
 * Checks what a location saves when it is deleted and gives back when it is built again under the
 * same name. Animations playing at the save restart from their start, ended ones stay still, and
 * the command being waited on starts again. The fixture points the global currentProgress at its
 * own record, registers the studio scene and holds the studio scenario. Deleting a form writes
 * progress.locations for its name, and a new form of that name reads it back. TearDown clears the
 * pointer so no later test writes into this fixture's record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "source/resource/cResourceXml.h"
#include "sources/cGameConfig.h"
#include "sources/cGameProgress.h"
#include "minigames/cMiniGameForm.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/commands/cDelay.h"
#include "sources/scenario/commands/cGame.h"
#include "support/HeldResource.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

namespace {

// Two objects with a transform motion each (one looping, one played once) and two with the
// demo's cat mesh, whose model animation "idle" plays once in 1 s.
constexpr const char* kStudioScene = R"(
    <geometry name="lamp" model="location1.door" tooltip="true" motion="tracks.move">
      <add_motion name="swing" first="0" last="1" length="0.25" loop="true"/>
    </geometry>
    <geometry name="flag" model="location1.door" tooltip="true" motion="tracks.move">
      <add_motion name="wave" first="0" last="1" length="0.25"/>
    </geometry>
    <geometry name="cat" model="location1.cat_a" tooltip="true"/>
    <geometry name="sleeping_cat" model="location1.cat_a" tooltip="true"/>)";

class LocationSavedStateGlTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameConfig();
    currentProgress = &progress;
    game.AddSceneResource("studio", kStudioScene);
  }
  void TearDown() override { currentProgress = nullptr; }

  // The studio as a top-level location in the scene.
  cLocationForm* Build() {
    auto* location = new cLocationForm(nullptr, "studio");
    location->SetParent(game.Scene().GetDefaultCamera(), false);
    // Shown, so its objects' animations advance.
    location->SetVisible(true);
    return location;
  }

  cGameProgress progress;
  cTestPanel panel;
  cHeadlessGame game;
  // The start-up moves straight to "rest", an empty state, so the studio waits on no command.
  cHeldResource<cResourceXml> scenario{
      "studio", R"(<scenario><state name="startup"><state name="rest"/></state><state name="rest"/></scenario>)"};
};

}  // namespace

// Motions and model animations restart from their beginning when they were playing at the save;
// one that had ended stays still.
TEST_F(LocationSavedStateGlTest, PlayingAnimationsRestartAndEndedOnesStayStill) {
  cLocationForm* studio = Build();
  // "wave" lasts 0.25 s and "idle" 1 s; after the 1.25 s run both have ended.
  studio->FindChild("flag")->ObjectAnimation().PlayMotion("wave");
  studio->FindChild("sleeping_cat")->GetModel()->Play("idle");
  game.RunFor(1.25f);
  // Started 0.5 s before the save: "swing" loops on, and "idle" is halfway through its 1 s.
  studio->FindChild("lamp")->ObjectAnimation().PlayMotion("swing");
  studio->FindChild("cat")->GetModel()->Play("idle");
  game.RunFor(0.5f);
  ASSERT_FALSE(studio->FindChild("flag")->ObjectAnimation().IsMotionPlaying("wave"));
  ASSERT_FALSE(studio->FindChild("sleeping_cat")->GetModel()->IsPlaying());
  delete studio;

  // Children are saved in scene order: lamp, flag, cat, sleeping_cat.
  const ObjectRecord& saved = progress.locations.at("studio").root;
  ASSERT_EQ(saved.children.size(), 4u);
  EXPECT_EQ(saved.children[0].motion, "swing");
  EXPECT_EQ(saved.children[1].motion, "");
  EXPECT_EQ(saved.children[2].modelAnimation, "idle");
  EXPECT_EQ(saved.children[3].modelAnimation, "");

  studio = Build();
  EXPECT_TRUE(studio->FindChild("lamp")->ObjectAnimation().IsMotionPlaying("swing"));
  EXPECT_FALSE(studio->FindChild("flag")->ObjectAnimation().IsAnyPlaying());
  EXPECT_TRUE(studio->FindChild("cat")->GetModel()->IsPlayingName("idle"));
  EXPECT_FALSE(studio->FindChild("sleeping_cat")->GetModel()->IsPlaying());
  // Had "idle" resumed at 0.5 s it would end here at 1 s; restarted at 0, it is still playing at
  // 0.5 s.
  game.RunFor(0.5f);
  EXPECT_TRUE(studio->FindChild("lamp")->ObjectAnimation().IsMotionPlaying("swing")) << "it loops on";
  EXPECT_TRUE(studio->FindChild("cat")->GetModel()->IsPlayingName("idle")) << "restarted from its beginning";
  delete studio;
}

// The command a location was waiting on starts again when it is entered again: a delay counts
// its whole time anew, a minigame opens again.
TEST_F(LocationSavedStateGlTest, TheCommandWaitedOnStartsAgainWhenTheLocationComesBack) {
  game.AddSceneResource("waiting_room", R"(
      <geometry name="door" model="location1.door" tooltip="true" local="1 0 0 0 1 0 0 0 1 130 330 0"/>)");
  // "main" waits on the command, then hides the door.
  const auto scenario = [](const std::string& keyword, const std::string& item) {
    return std::make_unique<cHeldResource<cResourceXml>>(
        "waiting_room", R"(<scenario><state name="startup"><state name="main"/></state><state name="main"><)" +
                            keyword + ">" + item + R"(<hide><item name="door"/></hide></)" + keyword +
                            "></state></scenario>");
  };
  // A fresh form each time, opened and waited on until it is working, so it picks up the saved
  // record.
  const auto enter = [&] {
    auto* room = new cLocationForm(nullptr, "waiting_room");
    room->SetParent(game.Scene().GetDefaultCamera(), false);
    room->Open();
    EXPECT_TRUE(game.RunUntil([&] { return room->GetState() == cGameWindow::kWorking; }, 0.5f));
    return room;
  };
  const auto doorShown = [](cLocationForm* room) { return room->FindChild("door")->IsVisible(); };

  {
    SCOPED_TRACE("a delay of 2 s");
    // The returned holder registers the scenario until the end of this block.
    const auto document = scenario("delay", R"(<item name="2"/>)");
    cLocationForm* room = enter();
    game.RunFor(1.5f);
    ASSERT_TRUE(doorShown(room));
    delete room;
    room = enter();
    ASSERT_NE(dynamic_cast<cDelay*>(room->GetCurrentCommand()), nullptr);
    // 1.5 s before leaving and 1.5 s after exceed 2 s, yet the door stays shown because the delay
    // counts from its start again.
    game.RunFor(1.5f);
    EXPECT_TRUE(doorShown(room)) << "the delay counts from its start again";
    EXPECT_TRUE(game.RunUntil([&] { return !doorShown(room); }, 1));
    delete room;
    // Cleared so the minigame case starts without this room's saved record.
    progress.locations.clear();
  }
  {
    SCOPED_TRACE("a minigame");
    const auto document = scenario("game", R"(<item name="wire"/>)");
    cLocationForm* room = enter();
    auto* play = dynamic_cast<cGame*>(room->GetCurrentCommand());
    ASSERT_NE(play, nullptr);
    // The command waits on the mini-game "wire", which is open before the room is deleted.
    ASSERT_TRUE(play->GetMiniGame()->IsVisible());
    delete room;
    room = enter();
    play = dynamic_cast<cGame*>(room->GetCurrentCommand());
    ASSERT_NE(play, nullptr);
    EXPECT_NE(play->GetMiniGame(), nullptr);
    EXPECT_TRUE(play->GetMiniGame()->IsVisible()) << "open again";
    EXPECT_TRUE(doorShown(room));
    delete room;
  }
}
