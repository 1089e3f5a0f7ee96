#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "source/resource/cResourceXml.h"
#include "sources/cGameConfig.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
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
  cHeldResource<cResourceXml> scenario{
      "studio", R"(<scenario><state name="startup"><state name="rest"/></state><state name="rest"/></scenario>)"};
};

}  // namespace

// Motions and model animations restart from their beginning when they were playing at the save;
// one that had ended stays still.
TEST_F(LocationSavedStateGlTest, PlayingAnimationsRestartAndEndedOnesStayStill) {
  cLocationForm* studio = Build();
  studio->FindChild("flag")->ObjectAnimation().PlayMotion("wave");
  studio->FindChild("sleeping_cat")->GetModel()->Play("idle");
  game.RunFor(1.25f);
  studio->FindChild("lamp")->ObjectAnimation().PlayMotion("swing");
  studio->FindChild("cat")->GetModel()->Play("idle");
  game.RunFor(0.5f);
  ASSERT_FALSE(studio->FindChild("flag")->ObjectAnimation().IsMotionPlaying("wave"));
  ASSERT_FALSE(studio->FindChild("sleeping_cat")->GetModel()->IsPlaying());
  delete studio;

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
  game.RunFor(0.5f);
  EXPECT_TRUE(studio->FindChild("lamp")->ObjectAnimation().IsMotionPlaying("swing")) << "it loops on";
  EXPECT_TRUE(studio->FindChild("cat")->GetModel()->IsPlayingName("idle")) << "restarted from its beginning";
  delete studio;
}
