#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "source/directx/cDirectXGraphics.h"
#include "source/directx/mesh/cMesh.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "sources/cCharacter.h"
#include "sources/cCharacterSet.h"
#include "sources/cGameStartup.h"
#include "sources/cLight.h"
#include "support/DebugCapture.h"
#include "support/PixelExpect.h"
#include "support/cLocationGlFixture.h"

namespace {

constexpr uint32_t kLightColour = 0xFFFFE060u;
constexpr int kColourTolerance = 8;

std::string Light(const std::string& name) {
  return "<light name=\"" + name + "\" model=\"help_arrows.drawer_light\" " + Place(0, 0, -1) + "/>";
}
// "far" (x 220..380) and "near" (x 260..420, nearer) overlap at y 250..350; "shut" starts hidden
// and "off" is disabled by the test. Each has a light of its name + "_light", 136 wide.
std::string LightRoom() {
  return "<geometry name=\"far\" model=\"location1.chest\" tooltip=\"true\" " + Place(300, 300, 0) + ">" +
         Light("far_light") +
         "</geometry><geometry name=\"near\" model=\"location1.painting\" tooltip=\"true\" " +
         Place(340, 300, -5) + ">" + Light("near_light") +
         "</geometry><geometry name=\"shut\" model=\"location1.chest\" " + Place(700, 300, 0) + ">" +
         Light("shut_light") +
         "</geometry><geometry name=\"off\" model=\"location1.chest\" tooltip=\"true\" " +
         Place(700, 550, 0) + ">" + Light("off_light") + "</geometry>";
}

std::string Character(const std::string& name, const std::string& model, const std::string& set, int prob) {
  return "<character name=\"" + name + "\" model=\"location1." + model + "\" set=\"" + set + "\" prob=\"" +
         std::to_string(prob) + "\" " + Place(500, 400, 0) + "/>";
}

std::string FirstTexture(cGameObject* object) {
  return object->GetModel()->GetMesh()->GetSubsets().front().GetTextureName(0);
}

class GameObjectKindsGlTest : public cLocationGlFixture {
 protected:
  cLocationForm* OpenLightRoom() {
    AddLocation("light_room", LightRoom(), MainState(""));
    cLocationForm* room = Open("light_room");
    room->FindChild("off")->SetEnabled(false);
    return room;
  }
  cLight* LightOf(cLocationForm* room, const std::string& parent) {
    return dynamic_cast<cLight*>(room->FindChild(parent)->FindChild(parent + "_light"));
  }
  uint32_t PixelAt(float x, float y) {
    game.Render();
    return game.Screenshot().Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y));
  }
  bool LitAt(float x, float y) {
    return MaxChannelDifference(PixelAt(x, y), kLightColour) <= kColourTolerance;
  }
};

}  // namespace

// The entry registers "light", "inventory" and "character" last, in that order; a set is made only
// by characters. Scene files make the kinds by keyword.
TEST_F(GameObjectKindsGlTest, TheGameKindsComeLastAndScenesMakeThem) {
  cGameStartup::RegisterObjectKinds();
  const cObjectFactory& factory = game.Scene().GetFactory();
  const int last = int(factory.GetCreatorCount()) - 1;
  const int inventory = factory.FindKind("inventory");
  EXPECT_EQ(factory.FindKind("character"), last);
  if (inventory >= 0) {
    EXPECT_EQ(inventory, last - 1);
  }
  EXPECT_EQ(factory.FindKind("light"), inventory >= 0 ? last - 2 : last - 1);
  EXPECT_EQ(factory.FindKind("character_set"), -1);

  game.AddSceneResource("kinds",
                        "<geometry name=\"holder\" model=\"location1.drawer\">" + Light("lamp") +
                            "</geometry><character name=\"cat\" model=\"location1.cat_b\" prob=\"7\"/>");
  cGameObject* scene = game.ApplyScene("kinds");
  auto* lamp = dynamic_cast<cLight*>(game.Find("lamp"));
  ASSERT_NE(lamp, nullptr);
  EXPECT_STREQ(lamp->TypeName(), "light");
  auto* cat = dynamic_cast<cCharacter*>(scene->FindChild("cat"));
  ASSERT_NE(cat, nullptr);
  EXPECT_STREQ(cat->TypeName(), "character");
  EXPECT_EQ(cat->GetProb(), 7);
  EXPECT_EQ(cat->GetString("prob"), "7");
}

// The nearest light whose parent is under the pointer is the highlight; never one under a hidden
// or disabled parent.
TEST_F(GameObjectKindsGlTest, TheNearestLightOfAnEnabledShownParentUnderThePointerHighlights) {
  cLocationForm* room = OpenLightRoom();
  struct cCase {
    const char* where;
    float x, y;
    const char* lit;
  };
  const cCase cases[] = {{"both", 320, 300, "near"},
                         {"far only", 240, 300, "far"},
                         {"hidden parent", 700, 300, ""},
                         {"disabled parent", 700, 550, ""},
                         {"nothing", 900, 100, ""}};
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.where);
    game.MoveMouse(entry.x, entry.y);
    game.RunFor(2 * cHeadlessGame::kFrameStep);
    EXPECT_EQ(hoveredLight, *entry.lit != '\0' ? LightOf(room, entry.lit) : nullptr);
  }
}

// The highlight draws at once; it fades out over 0.1 s once the pointer leaves, and no light draws
// while the hidden-object page is open.
TEST_F(GameObjectKindsGlTest, ALightFadesOutAfterTheHighlightAndHidesUnderTheIspyPage) {
  cLocationForm* room = OpenLightRoom();
  cLight* farLight = LightOf(room, "far");
  // The far light's left rim, clear of the near object.
  constexpr float kRimX = 300 - 68 + 2, kRimY = 300;
  EXPECT_FALSE(LitAt(kRimX, kRimY));
  game.MoveMouse(240, 300);
  game.RunFor(2 * cHeadlessGame::kFrameStep);
  EXPECT_TRUE(LitAt(kRimX, kRimY));

  game.MoveMouse(900, 100);
  game.Frame();
  EXPECT_EQ(hoveredLight, nullptr);
  std::vector<float> alphas;
  while (farLight->DrawAlpha() > 0 && alphas.size() < 20) {
    alphas.push_back(farLight->DrawAlpha());
    game.Render();
    game.Frame();
  }
  // 0.1 s is six frames and a bit of 1/64 s: alphas after 1..6 frames.
  ASSERT_EQ(alphas.size(), 6u);
  EXPECT_TRUE(std::is_sorted(alphas.rbegin(), alphas.rend()));
  EXPECT_NEAR(alphas.front(), 1 - 1 / 6.4f, 1e-4f);
  EXPECT_FALSE(LitAt(kRimX, kRimY));

  game.MoveMouse(240, 300);
  game.RunFor(2 * cHeadlessGame::kFrameStep);
  ispyPageOpen = true;
  EXPECT_FALSE(LitAt(kRimX, kRimY));
  ispyPageOpen = false;
  EXPECT_TRUE(LitAt(kRimX, kRimY));
}

// A texture wider than the device's largest texture width gives way to its "_low" twin; on a
// device that takes it, or for a narrower texture, nothing changes.
TEST_F(GameObjectKindsGlTest, ACharacterTooWideForTheDeviceTakesTheLowTexture) {
  const std::string scene =
      "<character name=\"wide\" model=\"location1.cat_a\"/>"
      "<character name=\"narrow\" model=\"location1.cat_b\"/>";
  game.AddSceneResource("cats_full", scene);
  game.AddSceneResource("cats_small", scene);
  struct cCase {
    const char* scene;
    uint32_t widthLimit;
    const char* wide;
  };
  // The limit only ever goes down, so the full-size device comes first.
  const cCase cases[] = {{"cats_full", 0, "cat_a"}, {"cats_small", 1024, "cat_a_low"}};
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.scene);
    if (entry.widthLimit != 0) game.Graphics().LimitReportedTextureWidth(entry.widthLimit);
    cGameObject* cats = game.ApplyScene(entry.scene);
    auto* wide = dynamic_cast<cCharacter*>(cats->FindChild("wide"));
    auto* narrow = dynamic_cast<cCharacter*>(cats->FindChild("narrow"));
    ASSERT_NE(wide, nullptr);
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(FirstTexture(wide), entry.wide);
    EXPECT_EQ(bool(wide->GetLowTexture()), entry.widthLimit != 0);
    EXPECT_EQ(FirstTexture(narrow), "cat_b");
    EXPECT_FALSE(narrow->GetLowTexture());
  }
}

// Three members of weight 1: exactly one shows at any time, and a new pick comes each time its
// "idle" (1 s, once) ends. A character outside a location joins no set.
TEST_F(GameObjectKindsGlTest, ASetShowsOneMemberAtATimeAndPicksAgainWhenIdleEnds) {
  game.SeedRandom(3);
  AddLocation("cat_room",
              Character("tom", "cat_b", "trio", 1) + Character("kit", "cat_b", "trio", 1) +
                  Character("pip", "cat_a", "trio", 1),
              "<state name=\"startup\"><show>" + Item("trio") + "</show></state>");
  cLocationForm* room = Open("cat_room");
  auto* trio = dynamic_cast<cCharacterSet*>(room->FindChild("trio"));
  ASSERT_NE(trio, nullptr);
  EXPECT_EQ(room->CharacterSets().at("trio"), trio);
  const std::vector<cCharacter*> members = trio->Members();
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members.front()->GetName(), "tom");

  int picks = 0;
  bool wasPlaying = false;
  for (int frame = 0; frame < int(3.5f * 64); ++frame) {
    game.Frame();
    const auto shown =
        std::count_if(members.begin(), members.end(), [](cCharacter* cat) { return cat->IsVisible(); });
    ASSERT_EQ(shown, 1) << "frame " << frame;
    cCharacter* cat =
        *std::find_if(members.begin(), members.end(), [](cCharacter* member) { return member->IsVisible(); });
    const bool playing = cat->ModelAnimation().IsPlaying(cCharacterSet::kIdleAnimation);
    if (playing && !wasPlaying) ++picks;
    wasPlaying = playing;
  }
  // The pick when the set was first shown, then one as each "idle" ended.
  EXPECT_EQ(picks, 4);

  cDebugCapture capture;
  game.AddSceneResource("stray", Character("stray", "cat_b", "lost", 1));
  cGameObject* scene = game.ApplyScene("stray");
  EXPECT_NE(scene->FindChild("stray"), nullptr);
  EXPECT_NE(capture.Text().find("Character 'stray' is not in a location: it joins no set 'lost'"),
            std::string::npos)
      << capture.Text();
}
