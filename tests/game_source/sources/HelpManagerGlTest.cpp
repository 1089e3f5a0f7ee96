#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "source/core/cMemoryStream.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/windows/cModalWindow.h"
#include "sources/cCharacter.h"
#include "sources/cCharacterSet.h"
#include "sources/cHelpManager.h"
#include "sources/cLight.h"
#include "support/DebugCapture.h"
#include "support/FakeInput.h"
#include "support/ObjectProbes.h"
#include "support/PixelExpect.h"
#include "support/cLocationGlFixture.h"

namespace {

// "anchor" (a drawer at 300, 300) with the light "glow"; the button "target" (x 536..664,
// y 176..224); "behind", a chest away from both, which counts the presses its input pass sees.
const std::string kStage = "<geometry name=\"anchor\" model=\"location1.drawer\" " + Place(300, 300, 0) +
                           "><light name=\"glow\" model=\"help_arrows.drawer_light\" " + Place(0, 0, -1) +
                           "/></geometry><button name=\"target\" model=\"buttons.ok\" " +
                           Place(600, 200, -2) + "/><geometry name=\"behind\" model=\"location1.chest\" " +
                           Place(600, 550, 0) + "/>";
constexpr float kAnchorX = 300, kAnchorY = 300;
constexpr float kTargetX = 600, kTargetY = 200;
constexpr float kElsewhereX = 900, kElsewhereY = 650;
const char* const kArrows[] = {"arrow_d", "arrow_lt", "arrow_rt"};
constexpr uint32_t kArrowColour = 0xFFFFB020u;
constexpr uint32_t kLightColour = 0xFFFFE060u;
constexpr int kColourTolerance = 8;

// Counts the input passes that visit it.
class cVisitCounter : public cGameObject {
 public:
  using cGameObject::cGameObject;
  void PrepareInput() override { ++visits; }
  int visits = 0;
};

class HelpManagerGlTest : public cLocationGlFixture {
 protected:
  void SetUp() override {
    cLocationGlFixture::SetUp();
    game.AddSceneResource("help_stage", kStage);
    stage = game.ApplyScene("help_stage");
    help = new cHelpManager(stage);
    help->Open();
    ASSERT_TRUE(game.RunUntil([&] { return help->GetState() == cGameWindow::kWorking; }, 0.5f));
    Child("behind")->SetEventHandler("on_input", MakeCall([this](cGameObject*) {
                                       if (IsLeftButtonPressed()) ++pressesBehind;
                                     }));
  }

  cGameObject* Child(const std::string& name) const { return stage->FindChild(name); }
  // A click once the dismiss delay has run out.
  void ClickLater(float x, float y) {
    game.RunFor(cHelpManager::kDismissDelay);
    game.Click(x, y);
  }
  uint32_t PixelAt(float x, float y) {
    return game.Screenshot().Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y));
  }

  cGameObject* stage = nullptr;
  cHelpManager* help = nullptr;
  int pressesBehind = 0;
};

}  // namespace

TEST_F(HelpManagerGlTest, ANamedHelpShowsOncePerPlayerAlsoAfterARestartAnUnnamedOneEveryTime) {
  struct cCase {
    const char* name;
    bool showsAgain;
  };
  for (const cCase& entry : {cCase{"first_help", false}, cCase{"", true}}) {
    SCOPED_TRACE(entry.name);
    help->ShowHint(entry.name, Child("anchor"), cHelpManager::kDown, nullptr);
    ASSERT_TRUE(help->IsShowing());
    EXPECT_EQ(game.Scene().GetModalTop(), help);
    ClickLater(kElsewhereX, kElsewhereY);
    EXPECT_FALSE(help->IsShowing());
    EXPECT_TRUE(game.Scene().GetModalStack().empty());
    help->ShowHint(entry.name, Child("anchor"), cHelpManager::kDown, nullptr);
    EXPECT_EQ(help->IsShowing(), entry.showsAgain);
    if (help->IsShowing()) ClickLater(kElsewhereX, kElsewhereY);
  }

  // The restarted game reads the player's record back from the profile.
  cMemoryStream file;
  ASSERT_TRUE(progress.Write(file));
  file.Seek(0, cStream::kBegin);
  cGameProgress restarted;
  ASSERT_TRUE(restarted.Read(file));
  currentProgress = &restarted;
  help->ShowHint("first_help", Child("anchor"), cHelpManager::kDown, nullptr);
  EXPECT_FALSE(help->IsShowing());
  help->ShowHint("second_help", Child("anchor"), cHelpManager::kDown, nullptr);
  EXPECT_TRUE(help->IsShowing());
  EXPECT_FALSE(restarted.helpShown.at("second_help"));
  currentProgress = &progress;
}

// While the arrow shows it holds the input; with a target only a click on the target, once the
// delay has run out, dismisses it, and that click reaches the button under the arrow and then the
// rest of the scene (in both of its passes).
TEST_F(HelpManagerGlTest, OnlyALateClickOnTheTargetDismissesAndTheClickGoesOn) {
  cGameObject* target = Child("target");
  int clicks = 0;
  target->SetEventHandler("on_click", MakeCall([&](cGameObject*) { ++clicks; }));
  help->ShowHint("", Child("anchor"), cHelpManager::kRight, target);

  game.Click(kTargetX, kTargetY);
  EXPECT_TRUE(help->IsShowing()) << "within the delay";
  ClickLater(kElsewhereX, kElsewhereY);
  EXPECT_TRUE(help->IsShowing()) << "beside the target";
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(pressesBehind, 0);

  game.Click(kTargetX, kTargetY);
  EXPECT_FALSE(help->IsShowing());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(pressesBehind, 2);
  EXPECT_EQ(help->GetHighlightTarget(), nullptr);
  EXPECT_EQ(target->GetColor().a, 1.0f);
}

// A slip in the data must not keep the modal arrow up for good: a target without a collision
// shape is clicked on its box, and one that cannot be clicked at all (hidden, or with neither
// shape nor box) lets any click dismiss the arrow. Each fallback writes one error line naming the
// target.
TEST_F(HelpManagerGlTest, ATargetWithoutAShapeTakesTheClickOnItsBoxAndOneThatCannotBeClickedAnyClick) {
  game.AddSceneResource("help_targets",
                        "<geometry name=\"box_only\" model=\"location1.chest\" collision=\"\" " +
                            Place(200, 600, 0) + "/><object name=\"bare\" " + Place(200, 200, 0) + "/>");
  game.ApplyScene("help_targets");
  struct cCase {
    const char* target;
    bool hidden;
    const char* logged;
  };
  const char* const kOnBox = "has no collision shape";
  const char* const kAnyClick = "cannot be clicked";
  const cCase cases[] = {{"target", false, ""},
                         {"box_only", false, kOnBox},
                         {"target", true, kAnyClick},
                         {"bare", false, kAnyClick}};
  for (const cCase& entry : cases) {
    SCOPED_TRACE(std::string(entry.target) + (entry.hidden ? " hidden" : ""));
    cGameObject* target = game.Find(entry.target);
    ASSERT_NE(target, nullptr);
    target->SetVisible(!entry.hidden);
    cDebugCapture capture;
    help->ShowHint("", Child("anchor"), cHelpManager::kDown, target);
    ClickLater(kElsewhereX, kElsewhereY);
    const bool anyClick = std::string(entry.logged) == kAnyClick;
    EXPECT_EQ(help->IsShowing(), !anyClick);
    if (help->IsShowing()) {
      game.ClickObject(target);
      EXPECT_FALSE(help->IsShowing()) << "a click on the target";
    }
    const std::string line = std::string("target ") + entry.target + " " + entry.logged;
    const size_t at = capture.Text().find(line);
    EXPECT_EQ(at != std::string::npos, *entry.logged != '\0') << capture.Text();
    if (at != std::string::npos) {
      EXPECT_EQ(capture.Text().find(line, at + 1), std::string::npos) << "once";
    }
    target->SetVisible(true);
  }
}

TEST_F(HelpManagerGlTest, TheTargetPulsesBetweenLowAndFullAlphaAtOnePerSecond) {
  cGameObject* target = Child("target");
  help->ShowHint("", nullptr, cHelpManager::kDown, target);
  game.RunFor(0.25f);
  EXPECT_FLOAT_EQ(target->GetColor().a, 0.75f);

  float lowest = 1, highest = 0, previous = target->GetColor().a;
  bool rising = false;
  int turns = 0;
  for (int frame = 0; frame < 3 * 64; ++frame) {
    game.Frame();
    const float alpha = target->GetColor().a;
    lowest = std::min(lowest, alpha);
    highest = std::max(highest, alpha);
    if (alpha != previous && (alpha > previous) != rising) {
      rising = alpha > previous;
      ++turns;
    }
    previous = alpha;
  }
  EXPECT_FLOAT_EQ(lowest, cHelpManager::kPulseLow);
  EXPECT_FLOAT_EQ(highest, cHelpManager::kPulseHigh);
  // Down 0.6 and up 0.6 take 1.2 s: turns near 0.6, 1.2, 1.8, 2.4 and 3.0 s.
  EXPECT_GE(turns, 4);
}

// Each key shows its arrow alone (an unknown key none) in the help window at the anchor, in front
// of everything; the anchor's light is the highlighted one.
TEST_F(HelpManagerGlTest, TheDirectionKeyPicksTheArrowAtTheAnchor) {
  struct cCase {
    const char* direction;
    const char* arrow;
  };
  const cCase cases[] = {{"d", "arrow_d"}, {"lt", "arrow_lt"}, {"rt", "arrow_rt"}, {"up", ""}};
  cGameObject* glow = Child("anchor")->FindChild("glow");
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.direction);
    hoveredLight = nullptr;
    help->ShowHint("", Child("anchor"), entry.direction, nullptr);
    game.Frame();
    cModalWindow* window = help->GetHelpWindow();
    EXPECT_TRUE(window->IsVisible());
    EXPECT_EQ(window->GetSort(), cHelpManager::kSort);
    const D3DXMATRIX& at = window->GetWorldMatrix();
    EXPECT_EQ(at._41, kAnchorX);
    EXPECT_EQ(at._42, kAnchorY);
    EXPECT_EQ(at._43, cHelpManager::kDepth);
    for (const char* arrow : kArrows) {
      SCOPED_TRACE(arrow);
      cGameObject* object = window->FindChild(arrow);
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(object->IsVisible(), std::string(arrow) == entry.arrow);
      if (object->IsVisible()) {
        EXPECT_EQ(object->GetSort(), cHelpManager::kSort);
      }
    }
    EXPECT_EQ(help->GetArrow(entry.direction) != nullptr, *entry.arrow != '\0');
    EXPECT_EQ(hoveredLight, glow);
    EXPECT_EQ(glow->GetString("light"), "true");
    ClickLater(kElsewhereX, kElsewhereY);
    ASSERT_FALSE(help->IsShowing());
  }
}

// The dismissing click runs the scene's input and update twice from inside the scene's own input
// pass; here those updates delete one object beside the manager and attach another. The pass in
// progress then ends: the object after the manager is visited by the two nested passes only.
TEST_F(HelpManagerGlTest, TheDismissingClickEndsTheInputPassThatTheNestedPassesChanged) {
  auto* changer = new cProbeObject("changer", stage);
  new cGameObject("doomed", stage);
  auto* counter = new cVisitCounter("counter", stage);
  changer->onUpdate = [&] {
    if (!help->IsPassingClick() || Child("doomed") == nullptr) return;
    Child("doomed")->MarkForDelete();
    game.Scene().AddObject(new cGameObject("newcomer", nullptr), stage);
  };
  help->ShowHint("", nullptr, cHelpManager::kDown, nullptr);
  game.RunFor(cHelpManager::kDismissDelay);
  game.MoveMouse(kElsewhereX, kElsewhereY);
  game.Frame();
  game.Input().system->mouse->Press(cHeadlessGame::kLeftButton);
  int visitsBefore = counter->visits;
  for (int frame = 0; frame < 4 && help->IsShowing(); ++frame) {
    visitsBefore = counter->visits;
    game.Frame();
  }
  ASSERT_FALSE(help->IsShowing());
  EXPECT_EQ(counter->visits - visitsBefore, 2);
  EXPECT_EQ(Child("doomed"), nullptr);
  EXPECT_NE(Child("newcomer"), nullptr);
  game.ReleaseLeft();
  EXPECT_EQ(pressesBehind, 2);
}

// The demo room with an arrow at its drawer: the drawer's light shows while the arrow points at
// it, one of the cats is out, and the room takes input again once the arrow is gone.
TEST_F(HelpManagerGlTest, AnArrowAtTheDemoDrawerLightsItUp) {
  auto* room = new cLocationForm(nullptr, "location1");
  room->SetParent(game.Scene().GetDefaultCamera(), false);
  room->Open();
  ASSERT_TRUE(game.RunUntil([&] { return room->GetState() == cGameWindow::kWorking; }, 0.5f));
  EXPECT_EQ(help->GetParent()->GetChildren().back(), help)
      << "the room's Open brings the manager to the front";
  cGameObject* drawer = room->FindChild("drawer");
  help->ShowHint("", drawer, cHelpManager::kDown, nullptr);
  game.MoveMouse(kElsewhereX, kElsewhereY);
  game.RunFor(0.25f);
  EXPECT_EQ(hoveredLight, drawer->FindChild("drawer_light"));

  game.Render();
  EXPECT_LE(MaxChannelDifference(PixelAt(840, 342), kArrowColour), kColourTolerance)
      << "the arrow above the drawer";
  EXPECT_LE(MaxChannelDifference(PixelAt(774, 230), kLightColour), kColourTolerance) << "the drawer's light";
  game.Screenshot().WritePng(
      (std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "HelpManagerGlTest.png")
          .string());
  auto* cats = dynamic_cast<cCharacterSet*>(room->FindChild("cats"));
  ASSERT_NE(cats, nullptr);
  const auto members = cats->Members();
  EXPECT_EQ(std::count_if(members.begin(), members.end(), [](cGameObject* cat) { return cat->IsVisible(); }),
            1);

  ClickLater(kElsewhereX, kElsewhereY);
  EXPECT_FALSE(help->IsShowing());
  game.Frame();
  EXPECT_EQ(hoveredLight, nullptr) << "the room's input pass clears it again";
}
