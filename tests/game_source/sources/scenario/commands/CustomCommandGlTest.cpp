#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "sources/cComicsForm.h"
#include "sources/cGameApp.h"
#include "sources/cGameConfig.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cInventorySlot.h"
#include "sources/cLocationForm.h"
#include "sources/cMapForm.h"
#include "sources/cMovieForm.h"
#include "sources/scenario/commands/cCustomCommand.h"
#include "support/HeldResource.h"
#include "support/MathExpect.h"
#include "support/ObjectProbes.h"
#include "support/ProfileFolder.h"
#include "support/cHeadlessGame.h"

namespace {

// The demo room's meshes, so the objects have boxes the pointer can hit.
constexpr const char* kRoomScene = R"(
    <geometry name="door" model="location1.door" tooltip="true" local="1 0 0 0 1 0 0 0 1 130 330 0"/>
    <geometry name="chest" model="location1.chest" tooltip="true" local="1 0 0 0 1 0 0 0 1 560 170 0"/>
    <object name="border" ignore="true"><button name="close" model="location1.close"/></object>)";

std::string Command(const std::string& items, const std::string& children = "", const std::string& filter = "") {
  const std::string result = filter.empty() ? "" : " result=\"" + filter + "\"";
  return "<command" + result + ">" + items + children + "</command>";
}

// What a finished command runs next: the door disappears.
const std::string kHideDoor = R"(<hide><item name="door"/></hide>)";

D3DXVECTOR3 Translation(const cGameObject& object) {
  const D3DXMATRIX& world = object.GetWorldMatrix();
  return {world._41, world._42, world._43};
}

class CustomCommandGlTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameConfig();
    currentProgress = &progress;
    pageTurn = new cGameWindow("effect", game.Scene().GetDefaultCamera());
    pageTurn->SetModel(&pageTurnModel);
    target = new cGameObject("target", new cGameObject("rt", pageTurn));
    panel = new cGamePanel(pageTurn);
    game.Frame();
  }
  ~CustomCommandGlTest() override {
    delete location;
    currentProgress = nullptr;
    travelMap = nullptr;
    locationChangePending = false;
    pendingLocationName.clear();
  }

  // A top-level location of the room whose state "main" holds the commands (with the pop-ups
  // "comic_intro" and "movie_intro" prepared), opened in the page-turn window: the scenario has
  // run once.
  cLocationForm* Open(const std::string& main) {
    delete location;
    const std::string name = "room" + std::to_string(mBuilt++);
    game.AddSceneResource(name, kRoomScene);
    documents.push_back(std::make_unique<cHeldResource<cResourceXml>>(
        name, "<scenario><state name=\"main\">" + main + "</state></scenario>"));
    location = new cLocationForm(nullptr, name);
    location->SetState("main");
    location->SetCurrentCommand(location->GetCurrentState());
    location->SetParent(target, false);
    beforeOpen();
    location->Open();
    pageTurnModel.playing = false;
    return location;
  }
  cCustomCommand* First() const {
    return dynamic_cast<cCustomCommand*>(location->GetCurrentState()->GetChildren().at(0).get());
  }
  bool DoorHidden() const { return !location->FindChild("door")->IsVisible(); }

  cCountingModel pageTurnModel;
  cGameProgress progress;
  std::vector<std::unique_ptr<cHeldResource<cResourceXml>>> documents;
  cHeadlessGame game;
  cGameWindow* pageTurn = nullptr;
  cGameObject* target = nullptr;
  cGamePanel* panel = nullptr;
  cLocationForm* location = nullptr;
  std::function<void()> beforeOpen = [] {};

 private:
  int mBuilt = 0;
};

}  // namespace

// The actions that finish at once: each runs in the opening pass and its children follow.
TEST_F(CustomCommandGlTest, ImmediateActionsDoTheirWorkAndTheChildrenFollow) {
  struct cCase {
    const char* name;
    std::string items;
    std::function<void()> check;
  };
  const cCase cases[] = {
      {"show_panel", R"(<item name="show_panel"/>)",
       [&] {
         EXPECT_TRUE(panel->IsVisible());
         EXPECT_TRUE(progress.panelVisible);
       }},
      {"restart_game", R"(<item name="restart_game"/>)",
       [&] { EXPECT_TRUE(progress.finished); }},
      {"fly_start with an object", R"(<item name="fly_start" object="chest"/>)",
       [&] { EXPECT_EQ(location->GetLastClickedName(), "chest"); }},
      {"fly_start without values", R"(<item name="fly_start"/>)",
       [&] { EXPECT_EQ(location->GetLastClickedName(), ""); }},
      {"fill_hint", R"(<item name="fill_hint"/>)",
       [&] {
         EXPECT_EQ(progress.hintCharge, 1.0f);
         EXPECT_TRUE(panel->FindChild("glow_fx")->ObjectAnimation().IsCurrentMotion("glow"));
       }},
      {"add_to_cursor", R"(<item name="add_to_cursor" x="chest"/>)",
       [&] {
         EXPECT_EQ(progress.cursorObjects, std::vector<std::string>{"chest"});
         EXPECT_EQ(panel->GetCursorObjects(), std::vector<cGameObject*>{location->FindChild("chest")});
       }},
      {"back_mmenu", R"(<item name="back_mmenu"/>)",
       [&] {
         EXPECT_TRUE(locationChangePending) << "the location closes as for a change";
         EXPECT_EQ(location->GetState(), cGameWindow::kDisappear);
         locationChangePending = false;
       }},
      {"an action that is not in the table", R"(<item name="dance" x="door"/>)",
       [] {}},
      {"a last item \"hint\" leaves the action \"hint\"", R"(<item name="show_panel"/><item name="hint"/>)",
       [&] { EXPECT_FALSE(panel->IsVisible()) << "the panel action never ran"; }},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    static_cast<cProgressData&>(progress) = cProgressData();
    progress.hintCharge = 0.5f;
    Open(Command(entry.items, kHideDoor));
    EXPECT_TRUE(DoorHidden()) << "the children ran in the same pass";
    entry.check();
    panel->DetachFromCursor(nullptr);
    panel->ClosePanel(true);
  }
}

// The end of the adventure: the record says finished, the location is hidden at once and goes at
// the next update, and the credits show.
TEST_F(CustomCommandGlTest, CreditsEndTheAdventure) {
  Open(Command(R"(<item name="credits"/>)"));
  EXPECT_TRUE(progress.finished);
  EXPECT_FALSE(location->IsVisible());
  EXPECT_EQ(game.Find("credits"), nullptr);
  game.Frame();
  EXPECT_EQ(topLocation.load(), nullptr) << "deleted";
  location = nullptr;
  EXPECT_TRUE(game.RunUntil([&] { return game.Find("credits") != nullptr; }, 0.1f));
}

// Values are positional: the attribute names are free, only their order counts.
TEST_F(CustomCommandGlTest, ValuesAreTheAttributesOtherThanNameInOrderAndHintKeepsTheEarlierOnes) {
  Open(Command(R"(<item name="combine" first="rope" z="hook"/><item name="hint"/>)"));
  EXPECT_EQ(First()->GetAction(), "hint");
  EXPECT_TRUE(First()->OffersHint());
  EXPECT_EQ(First()->GetValues(), (cCustomCommand::cValues{{"first", "rope"}, {"z", "hook"}}));
}

// An item "hint" before or after the action makes the command a kind-2 target named after its
// first value, at the clicked object's place.
TEST_F(CustomCommandGlTest, AHintItemMakesTheCommandAnActionTarget) {
  for (const char* items : {R"(<item name="hint"/><item name="combine" a="rope" b="hook"/>)",
                            R"(<item name="combine" a="rope" b="hook"/><item name="hint"/>)"}) {
    SCOPED_TRACE(items);
    Open("<click>" + Command(items, "", "door") + "</click>");
    std::vector<HintTarget> targets;
    location->CollectHintTargets("", targets, 0);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0].kind, 2);
    EXPECT_EQ(targets[0].object, "rope");
    EXPECT_EQ(targets[0].item, "");
  }
  Open("<click>" + Command(R"(<item name="combine" a="rope"/>)", "", "door") + "</click>");
  std::vector<HintTarget> targets;
  location->CollectHintTargets("", targets, 0);
  EXPECT_TRUE(targets.empty()) << "without a hint item the command offers nothing";
}

TEST_F(CustomCommandGlTest, HidePanelClosesOnlyAWorkingPanel) {
  beforeOpen = [&] { progress.panelVisible = true; };
  Open(Command(R"(<item name="hide_panel"/>)"));
  EXPECT_EQ(panel->GetState(), cGameWindow::kAppear) << "the panel is still appearing: left open";
  EXPECT_TRUE(progress.panelVisible);
  EXPECT_TRUE(game.RunUntil([&] { return !panel->IsVisible(); }, 3)) << "once it works the next pass closes it";
  EXPECT_FALSE(progress.panelVisible);
}

// "onshow" is a condition taken once per opening.
TEST_F(CustomCommandGlTest, OnShowIsTakenOncePerOpening) {
  Open(Command(R"(<item name="onshow"/>)", kHideDoor));
  EXPECT_TRUE(DoorHidden());
  EXPECT_FALSE(location->IsJustOpened());
  location->FindChild("door")->SetVisible(true);
  game.RunFor(0.2f);
  EXPECT_FALSE(DoorHidden()) << "not taken again while the location stays open";
  location->Open();
  EXPECT_TRUE(DoorHidden()) << "taken after the next opening";
}

// Comics and movies wait while they show, with the random sounds off; then the sounds come back
// and the children run. A movie marked "notclick" cannot be clicked away.
TEST_F(CustomCommandGlTest, PopUpsWaitWhileTheyShowWithoutRandomSounds) {
  struct cCase {
    std::string items;
    bool notClicked;
  };
  const cCase cases[] = {
      {R"(<item name="comics" a="comic_intro"/>)", false},
      {R"(<item name="movie" a="movie_intro"/>)", false},
      {R"(<item name="movie" a="movie_intro" b="notclick"/>)", true},
      {R"(<item name="movie" a="movie_intro" b="NotClick"/>)", false},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.items);
    Open(Command(entry.items, kHideDoor));
    cGameWindow* popup = First()->GetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetParent(), location) << "made with the location while the scenario loaded";
    if (auto* movie = dynamic_cast<cMovieForm*>(popup)) {
      EXPECT_EQ(movie->IsNotClicked(), entry.notClicked);
    }
    game.RunFor(0.5f);
    EXPECT_EQ(location->GetCurrentCommand(), First()) << "waits while it shows";
    EXPECT_FALSE(location->IsRandomSoundsOn());
    EXPECT_FALSE(DoorHidden());
    popup->Close();
    EXPECT_TRUE(game.RunUntil([&] { return DoorHidden(); }, 3));
    EXPECT_FALSE(popup->IsVisible());
    EXPECT_TRUE(location->IsRandomSoundsOn());
  }
}

// "map" closes the location for the travel map, reopens the page named by its value and saves the
// player's file; it does not wait, so the location command after it runs in the same pass.
TEST_F(CustomCommandGlTest, MapClosesTheLocationOpensTheMapAtThePageAndSavesTheProfile) {
  cProfileFolder folder;
  auto* map = static_cast<cMapForm*>(cMapForm::Create("map", game.Scene().GetDefaultCamera()));
  game.Frame();
  progress.SetName(u"ann");
  beforeOpen = [&] { progress.mapEntries = {1, 0, 1}; };
  Open(Command(R"(<item name="map" page="2"/>)", R"(<location><item name="elsewhere"/></location>)"));
  EXPECT_EQ(location->GetState(), cGameWindow::kDisappear) << "the location closes";
  EXPECT_EQ(replacedLocation.load(), location);
  EXPECT_TRUE(map->IsVisible());
  EXPECT_EQ(map->GetSort(), 0);
  ExpectVectorNear(Translation(*map), D3DXVECTOR3{0, 0, cCustomCommand::kMapDepth});
  EXPECT_EQ(progress.mapEntries, (std::vector<uint32_t>{0, 1})) << "page 2's first entry removed, nothing added";
  EXPECT_FALSE(location->IsRandomSoundsOn());
  EXPECT_EQ(pendingLocationName, "elsewhere") << "the children ran at once";
  cGameProgress saved;
  saved.SetName(u"ann");
  saved.Load();
  EXPECT_EQ(saved.mapEntries, progress.mapEntries) << "the profile was written";

  // A page no longer listed is completed again.
  beforeOpen = [&] { progress.mapEntries = {1}; };
  Open(Command(R"(<item name="map" page="2"/>)"));
  EXPECT_EQ(progress.mapEntries, std::vector<uint32_t>{1});
  EXPECT_EQ(map->GetPageState(), cMapForm::kPageCompleted);
  // Its last save goes into this test's folder.
  delete location;
  location = nullptr;
}

TEST_F(CustomCommandGlTest, RemoveCursorReleasesTheObjectOrEverything) {
  beforeOpen = [&] {
    location->AddToCursor("door");
    location->AddToCursor("chest");
  };
  Open(Command(R"(<item name="remove_cursor" a="door"/>)"));
  EXPECT_EQ(progress.cursorObjects, (std::vector<std::string>{"chest"}));
  EXPECT_EQ(panel->GetCursorObjects(), std::vector<cGameObject*>{location->FindChild("chest")});
  Open(Command(R"(<item name="remove_cursor"/>)"));
  EXPECT_TRUE(progress.cursorObjects.empty());
  EXPECT_TRUE(panel->GetCursorObjects().empty());
}

// "gpanel:" paths use "\" between names; no prefix and "loc:" find the location's objects.
TEST_F(CustomCommandGlTest, ResolveObjectByPrefix) {
  Open(Command(R"(<item name="dance"/>)"));
  const struct {
    const char* text;
    cGameObject* expected;
  } cases[] = {
      {"door", location->FindChild("door")},
      {"loc:border.close", location->FindObject("border.close")},
      {"gpanel:hint_button", panel->FindChild("hint_button")},
      {"gpanel:slots_parent\\inventory_1", panel->FindChildByPath("slots_parent/inventory_1")},
      {"room:door", nullptr},
      {"loc:window", nullptr},
      {"gpanel:nothing", nullptr},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.text);
    EXPECT_EQ(First()->ResolveObject(entry.text), entry.expected);
  }
  EXPECT_NE(panel->FindChildByPath("slots_parent/inventory_1"), nullptr);
}
