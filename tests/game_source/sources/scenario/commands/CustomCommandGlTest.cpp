#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "source/windows/cModalWindow.h"
#include "sources/cComicsForm.h"
#include "sources/cGameApp.h"
#include "sources/cGameConfig.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cHelpManager.h"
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

// The demo room's hidden-object candidates ("Coin" twice) and a shell that no page shows.
constexpr const char* kHuntScene = R"(
    <geometry name="door" model="location1.door" tooltip="true" local="1 0 0 0 1 0 0 0 1 130 330 0"/>
    <geometry name="cup" model="location1.cup" ispy="true" local="1 0 0 0 1 0 0 0 1 700 420 -3"/>
    <geometry name="book" model="location1.book" ispy="true" local="1 0 0 0 1 0 0 0 1 240 120 -3"/>
    <geometry name="candle" model="location1.candle" ispy="true" local="1 0 0 0 1 0 0 0 1 620 330 -3"/>
    <geometry name="coin_1" model="location1.coin_1" ispy="true" local="1 0 0 0 1 0 0 0 1 420 160 -3"/>
    <geometry name="coin_2" model="location1.coin_2" ispy="true" local="1 0 0 0 1 0 0 0 1 960 120 -3"/>
    <geometry name="shell" model="location1.cup" ispy="true" local="1 0 0 0 1 0 0 0 1 820 560 -3"/>)";
constexpr const char* kHuntTexts = R"(<phrase name="cup" text="Cup"/><phrase name="book" text="Book"/>
    <phrase name="candle" text="Candle"/><phrase name="coin_1" text="Coin"/><phrase name="coin_2" text="Coin"/>
    <phrase name="shell" text="Shell"/>)";
const std::vector<std::string> kHuntObjects = {"cup", "book", "candle", "coin_1", "coin_2", "shell"};

std::string Command(const std::string& items, const std::string& children = "", const std::string& filter = "") {
  const std::string result = filter.empty() ? "" : " result=\"" + filter + "\"";
  return "<command" + result + ">" + items + children + "</command>";
}

std::string Ispy(const std::string& step, const std::string& more = "") {
  return R"(<item name="ispy" step=")" + step + "\" " + more + "/>";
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
    ispyCollecting = false;
    ispyPageOpen = false;
    currentProgress = nullptr;
    travelMap = nullptr;
    locationChangePending = false;
    pendingLocationName.clear();
  }

  // A top-level location of the room whose state "main" holds the commands (with the pop-ups
  // "comic_intro" and "movie_intro" prepared), opened in the page-turn window: the scenario has
  // run once.
  cLocationForm* Open(const std::string& main, const char* scene = kRoomScene) {
    delete location;
    const std::string name = "room" + std::to_string(mBuilt++);
    game.AddSceneResource(name, scene);
    if (!texts.empty()) LoadTexts(name);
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
  // Display texts "default\<location>\<object>" for the location about to be built.
  void LoadTexts(const std::string& name) {
    const std::string resource = "texts_" + name;
    documents.push_back(std::make_unique<cHeldResource<cResourceXml>>(
        resource, "<texts><group name=\"localization\"><group name=\"texts\"><group name=\"default\"><group name=\"" +
                      name + "\">" + texts + "</group></group></group></group></texts>"));
    cXmlResourceRef document;
    AssignXmlByCString(resource.c_str(), document);
    GetTextManager()->LoadTexts(document);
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
  // Display texts for the locations built from here on.
  std::string texts;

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
      {"enable_ispy_help", R"(<item name="enable_ispy_help"/>)",
       [&] { EXPECT_TRUE(location->IsIspyHelpEnabled()); }},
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

// "help" shows the arrow of its first value with the text key of its second at the object of its
// third; a fourth names the object that alone dismisses it. The command waits until the player
// dismisses the arrow; reached again for a text that player has seen, it finishes at once.
TEST_F(CustomCommandGlTest, HelpWaitsWhileItsArrowShowsAndASeenHelpFinishesAtOnce) {
  auto* help = new cHelpManager(game.Scene().GetDefaultCamera());
  game.Frame();
  struct cCase {
    const char* values;
    const char* anchor;
    const char* target;
  };
  const cCase cases[] = {
      {R"(dir="rt" text="tip_panel" at="gpanel:hint_button")", "gpanel:hint_button", nullptr},
      {R"(a="d" b="tip_chest" c="loc:chest")", "chest", nullptr},
      {R"(a="lt" b="tip_door" c="door" d="loc:chest")", "door", "chest"},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.values);
    const std::string items = std::string(R"(<item name="help" )") + entry.values + "/>";
    Open(Command(items, kHideDoor));
    ASSERT_TRUE(help->IsShowing());
    const cCustomCommand& command = *First();
    const std::string& direction = command.GetValues()[0].second;
    const std::string& text = command.GetValues()[1].second;
    cGameObject* anchor = command.ResolveObject(command.GetValues()[2].second);
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor, command.ResolveObject(entry.anchor));
    EXPECT_TRUE(help->GetArrow(direction)->IsVisible());
    EXPECT_EQ(help->GetHelpName(), text);
    ExpectVectorNear(D3DXVECTOR3{Translation(*help->GetHelpWindow()).x, Translation(*help->GetHelpWindow()).y, 0},
                     D3DXVECTOR3{Translation(*anchor).x, Translation(*anchor).y, 0});
    cGameObject* target = entry.target != nullptr ? location->FindChild(entry.target) : nullptr;
    EXPECT_EQ(help->GetHighlightTarget(), target);

    game.RunFor(0.5f);
    EXPECT_EQ(location->GetCurrentCommand(), First()) << "waits while the arrow shows";
    EXPECT_FALSE(DoorHidden());
    if (target != nullptr) {
      game.Click(1000, 760);
      game.RunFor(0.2f);
      EXPECT_TRUE(help->IsShowing()) << "only the target dismisses it";
    }
    game.ClickObject(target != nullptr ? target : location->FindChild("chest"));
    EXPECT_TRUE(game.RunUntil([&] { return DoorHidden(); }, 0.5f));
    EXPECT_FALSE(help->IsShowing());
    EXPECT_TRUE(progress.helpShown[text]);

    Open(Command(items, kHideDoor));
    EXPECT_FALSE(help->IsShowing()) << "a help the player has seen";
    EXPECT_TRUE(DoorHidden()) << "finished in the opening pass";
  }
}

// "start" opens the page of its second value (the plain page without one) and lists what it
// shows; "random" sets the number of finds, then lists up to its third value of the candidates
// no line shows yet and lets those take clicks (the page's lines wait for the scenario to enable
// theirs).
TEST_F(CustomCommandGlTest, IspyStartOpensItsPageAndRandomListsCandidatesNotListedYet) {
  struct cCase {
    const char* start;
    const char* random;
    const char* page;
    uint32_t total;
    size_t groups;
    std::set<std::u16string> pageLines;
  };
  const cCase cases[] = {
      {R"(page="ispy_page1")", R"(total="6" count="8")", "ispy_page1", 6, 5, {u"Cup", u"Book", u"Candle", u"Coin"}},
      {"", R"(total="2" count="2")", "", 2, 2, {}},
      {"", R"(total="3" count="0")", "", 3, 0, {}},
  };
  texts = kHuntTexts;
  for (const cCase& entry : cases) {
    SCOPED_TRACE(std::string(entry.start) + " " + entry.random);
    ispyPageOpen = false;
    Open(Command(Ispy("start", entry.start), Command(Ispy("random", entry.random), kHideDoor)), kHuntScene);
    EXPECT_TRUE(DoorHidden()) << "neither step waits";
    EXPECT_TRUE(ispyPageOpen);
    EXPECT_EQ(progress.ispyPage, entry.page);
    EXPECT_TRUE(panel->GetIspyPages().at(entry.page)->IsVisible());
    EXPECT_EQ(location->GetIspyTotal(), entry.total);
    EXPECT_EQ(location->GetIspyGroups().size(), entry.groups);
    std::set<std::string> enabled;
    for (const std::string& name : kHuntObjects) {
      if (location->FindChild(name)->IsEnabled()) enabled.insert(name);
    }
    std::set<std::string> listedByRandom;
    for (const cLocationForm::IspyGroup& group : location->GetIspyGroups()) {
      if (entry.pageLines.count(group.text) != 0) continue;
      for (const cGameObject* object : group.objects) listedByRandom.insert(object->GetName());
    }
    EXPECT_EQ(enabled, listedByRandom);
  }
}

// The round as a scenario runs it: "collect" waits until everything is found and the finds have
// flown to the page, then "stop" waits while the page closes; only then the children run.
TEST_F(CustomCommandGlTest, IspyCollectAndStopWaitUntilTheRoundIsOverAndThePageClosed) {
  texts = kHuntTexts;
  // Shown, so the page's motions play.
  beforeOpen = [&] { progress.panelVisible = true; };
  Open(Command(Ispy("start", R"(page="ispy_page1")"),
               Command(Ispy("random", R"(total="6" count="8")"),
                       Command(Ispy("collect"), Command(Ispy("stop"), kHideDoor)))),
       kHuntScene);
  for (const std::string& name : kHuntObjects) location->FindChild(name)->SetEnabled(true);
  ASSERT_TRUE(ispyCollecting);
  cScenarioCommand* collect = location->GetCurrentCommand();
  ASSERT_NE(dynamic_cast<cCustomCommand*>(collect), nullptr);
  EXPECT_EQ(static_cast<cCustomCommand*>(collect)->GetValues()[0].second, "collect");
  ASSERT_TRUE(game.RunUntil([&] { return !panel->ObjectAnimation().IsMotionPlaying("ispy_open"); }, 2));

  for (const std::string& name : kHuntObjects) game.ClickObject(location->FindChild(name));
  EXPECT_TRUE(location->GetIspyGroups().empty()) << "all found";
  EXPECT_TRUE(panel->HasFlyingItems());
  game.RunFor(0.3f);
  EXPECT_EQ(location->GetCurrentCommand(), collect) << "waits while the finds fly";
  ASSERT_TRUE(game.RunUntil([&] { return !ispyCollecting; }, 5));
  EXPECT_FALSE(panel->HasFlyingItems());
  EXPECT_FALSE(DoorHidden());

  ASSERT_TRUE(game.RunUntil([&] { return !ispyPageOpen; }, 0.5f)) << "stop closes the page";
  EXPECT_TRUE(panel->ObjectAnimation().IsMotionPlaying(cLocationForm::kIspyCloseMotion));
  game.RunFor(0.1f);
  EXPECT_FALSE(DoorHidden()) << "waits while the page closes";
  ASSERT_TRUE(game.RunUntil([&] { return DoorHidden(); }, 3));
  EXPECT_FALSE(panel->ObjectAnimation().IsMotionPlaying(cLocationForm::kIspyCloseMotion));
}

// "fly_start" names the object the next addinventory's item flies from; without it the item
// comes without a flight.
TEST_F(CustomCommandGlTest, FlyStartMakesTheNextItemFlyFromTheNamedObject) {
  for (const char* from : {"chest", "door", ""}) {
    SCOPED_TRACE(from);
    Open(Command(std::string(R"(<item name="fly_start" from=")") + from + "\"/>",
                 R"(<addinventory><item name="rope"/></addinventory>)"));
    ASSERT_EQ(panel->GetUsedSlots().size(), 1u);
    const cInventorySlot& slot = *panel->GetUsedSlots().front();
    EXPECT_EQ(slot.GetItemName(), "rope");
    EXPECT_EQ(progress.inventory.size(), 1u);
    if (*from == '\0') {
      EXPECT_TRUE(slot.GetFlyIns().empty());
      EXPECT_EQ(slot.GetCount(), 1);
    } else {
      ASSERT_EQ(slot.GetFlyIns().size(), 1u);
      cGameObject* object = location->FindChild(from);
      object->UpdateWorldBounds();
      const cAABB& box = object->GetWorldBox();
      const D3DXMATRIX& start = slot.GetFlyIns().front()->start;
      EXPECT_TRUE(start._41 > box.min.x && start._41 < box.max.x && start._42 > box.min.y && start._42 < box.max.y)
          << "from (" << start._41 << ", " << start._42 << ")";
    }
    panel->ClearInventory();
  }
}

// "combine" merges the slots of the listed items into one showing its first value: the record
// gives the parts back and counts the result once. The shown panel moves its slots together.
TEST_F(CustomCommandGlTest, CombineMergesTheItemsIntoTheFirstValue) {
  D3DXMATRIX origin;
  D3DXMatrixIdentity(&origin);
  beforeOpen = [&] {
    progress.panelVisible = true;
    panel->AddInventory(origin, "rope", 1, false);
    panel->AddInventory(origin, "hook", 1, false);
    panel->AddInventory(origin, "key", 1, false);
  };
  Open(Command(R"(<item name="onshow"/>)",
               Command(R"(<item name="combine" into="rope_hook" first="rope" second="hook"/>)", kHideDoor)));
  EXPECT_TRUE(DoorHidden());
  std::vector<std::pair<std::string, int32_t>> recorded;
  for (const auto& entry : progress.inventory) {
    if (entry.count != 0) recorded.emplace_back(entry.item, entry.count);
  }
  std::sort(recorded.begin(), recorded.end());
  EXPECT_EQ(recorded, (std::vector<std::pair<std::string, int32_t>>{{"key", 1}, {"rope_hook", 1}}));
  EXPECT_TRUE(game.RunUntil([&] { return panel->GetUsedSlots().size() == 2; }, 3));
  std::vector<std::string> shown;
  for (const cInventorySlot* slot : panel->GetUsedSlots()) shown.push_back(slot->GetItemName());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, (std::vector<std::string>{"key", "rope_hook"}));
}
