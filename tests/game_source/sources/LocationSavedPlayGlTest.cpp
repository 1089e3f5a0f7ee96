#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "source/core/StringUtils.h"
#include "source/impl/cGameText.h"
#include "source/resource/cResourceXml.h"
#include "source/sound/cSoundSet.h"
#include "sources/cGamePanel.h"
#include "sources/cInventorySlot.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/commands/cCustomCommand.h"
#include "support/DebugCapture.h"
#include "support/GamePanelFixture.h"
#include "support/HeldResource.h"

namespace {

using cItems = std::vector<std::pair<std::string, int32_t>>;

// The play that a location gives back from the record through the demo's panel: the inventory,
// the hidden-object page, its lines and counters, what the cursor carries.
class LocationSavedPlayGlTest : public cGamePanelFixture {
 protected:
  void TearDown() override {
    delete location;
    ispyCollecting = false;
    ispyPageOpen = false;
  }

  // Built as the loader builds it, then opened and working.
  void Enter(const std::string& name) {
    location = BuildLocation(name);
    location->Open();
    ASSERT_TRUE(game.RunUntil([&] { return location->GetState() == cGameWindow::kWorking; }, 2));
  }
  // Leaving for the main menu closes the location and the panel; the location saves itself and
  // goes once it has faded out.
  void LeaveForTheMenu() {
    location->BackToMainMenu(false);
    ASSERT_TRUE(game.RunUntil([&] { return topLocation.load() == nullptr && !panel->IsVisible(); }, 3));
    location = nullptr;
  }
  // A location never opened goes at once; deleting it saves it.
  void Drop() {
    delete location;
    location = nullptr;
    game.Frame();
  }
  void Click(const std::string& name) { game.ClickObject(location->FindChild(name)); }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (cGameObject* line : panel->GetItemList().GetLineObjects()) {
      auto* text = dynamic_cast<cGameText*>(line);
      lines.push_back(text != nullptr ? ToUtf8(text->TextModel().GetText()) : "?");
    }
    return lines;
  }
  std::vector<std::string> StillToFind() const {
    std::vector<std::string> names;
    for (const cLocationForm::IspyGroup& group : location->GetIspyGroups()) {
      for (const cGameObject* object : group.objects) names.push_back(object->GetName());
    }
    return names;
  }
  cItems Slots() const {
    cItems shown;
    for (const cInventorySlot* slot : panel->GetUsedSlots()) shown.emplace_back(slot->GetItemName(), slot->GetCount());
    std::sort(shown.begin(), shown.end());
    return shown;
  }
  cItems Recorded() const {
    cItems recorded;
    for (const auto& entry : progress.inventory) {
      if (entry.count != 0) recorded.emplace_back(entry.item, entry.count);
    }
    std::sort(recorded.begin(), recorded.end());
    return recorded;
  }
  std::string CurrentAction() const {
    auto* command = dynamic_cast<cCustomCommand*>(location->GetCurrentCommand());
    if (command == nullptr || command->GetValues().empty()) return "none";
    return command->GetAction() + " " + command->GetValues()[0].second;
  }

  std::vector<std::unique_ptr<cHeldResource<cResourceXml>>> documents;
  cLocationForm* location = nullptr;
};

}  // namespace

// The demo's first room left in the middle of its hidden-object round and entered again: the page
// is open with the lines still to find, the counters and the inventory are as they were, the
// cursor carries what it carried, and the round goes on to its reward.
TEST_F(LocationSavedPlayGlTest, ARoomLeftDuringItsRoundComesBackWithPageLinesCountersInventoryAndCursor) {
  Build();
  Enter("location1");
  Click("key");
  Click("indian");
  ASSERT_TRUE(ispyCollecting);
  ASSERT_TRUE(game.RunUntil([&] { return !panel->ObjectAnimation().IsMotionPlaying("ispy_open"); }, 2));
  Click("cup");
  Click("coin_1");
  ASSERT_TRUE(game.RunUntil([&] { return panel->IsIspyIdle() && !panel->IsInventoryFlying(); }, 5));
  location->AddToCursor("painting");
  const std::vector<std::string> lines = Lines();
  const std::vector<std::string> remaining = StillToFind();
  ASSERT_EQ(lines, (std::vector<std::string>{"Book", "Candle", "Coin"}));
  ASSERT_EQ(location->GetIspyFound(), 1u);
  ASSERT_EQ(location->GetIspyTotal(), 4u);
  ASSERT_EQ(Slots(), (cItems{{"key", 1}}));
  ASSERT_EQ(CurrentAction(), "ispy collect");
  LeaveForTheMenu();
  EXPECT_TRUE(panel->GetIspyPages().count("ispy_page1") == 0) << "the page went with its command";

  Enter("location1");
  EXPECT_EQ(location->GetStateName(), "main");
  EXPECT_TRUE(ispyPageOpen);
  ASSERT_NE(panel->GetIspyPages().count("ispy_page1"), 0u) << "made again at attach time";
  EXPECT_TRUE(panel->GetIspyPages().at("ispy_page1")->IsVisible());
  EXPECT_EQ(Lines(), lines);
  EXPECT_EQ(StillToFind(), remaining);
  EXPECT_EQ(location->GetIspyFound(), 1u);
  EXPECT_EQ(location->GetIspyTotal(), 4u);
  EXPECT_EQ(Slots(), (cItems{{"key", 1}}));
  EXPECT_EQ(Recorded(), (cItems{{"key", 1}})) << "given back once";
  EXPECT_EQ(panel->GetCursorObjects(), std::vector<cGameObject*>{location->FindChild("painting")});
  EXPECT_TRUE(ispyCollecting);
  EXPECT_EQ(CurrentAction(), "ispy collect");

  ASSERT_TRUE(game.RunUntil([&] { return !panel->ObjectAnimation().IsMotionPlaying("ispy_open"); }, 2));
  for (const std::string& name : remaining) Click(name);
  ASSERT_TRUE(game.RunUntil([&] { return !ispyCollecting; }, 5));
  ASSERT_TRUE(game.RunUntil([&] { return location->GetCurrentCommand() == location->GetCurrentState(); }, 5))
      << "the round has run to its end";
  ASSERT_TRUE(game.RunUntil([&] { return !panel->IsInventoryMoving() && !panel->IsInventoryFlying(); }, 5));
  game.RunFor(1);
  EXPECT_EQ(Recorded(), (cItems{{"key", 1}, {"rope_hook", 1}}));
  EXPECT_EQ(Slots(), (cItems{{"key", 1}, {"rope_hook", 1}}));
  EXPECT_FALSE(ispyPageOpen);
}

// A location whose record holds "ispy start" as the command to run again: its page exists again
// once the location joined the scene, and the command reopens it when the location opens.
TEST_F(LocationSavedPlayGlTest, ARestoredIspyStartReopensItsPage) {
  game.AddSceneResource("study", R"(
      <geometry name="cup" model="location1.cup" ispy="true" local="1 0 0 0 1 0 0 0 1 700 420 -3"/>
      <geometry name="book" model="location1.book" ispy="true" local="1 0 0 0 1 0 0 0 1 240 120 -3"/>)");
  documents.push_back(std::make_unique<cHeldResource<cResourceXml>>("study", R"(<scenario>
      <state name="startup"><state name="main"/></state>
      <state name="main"><click><command result="book"><item name="ispy" step="start" page="ispy_page1"/>
      </command></click></state></scenario>)"));
  Build();
  location = BuildLocation("study");
  auto& click = *location->GetState("main")->GetChildren().at(0);
  cScenarioCommand* start = click.GetChildren().at(0).get();
  location->SetCurrentCommand(start);
  Drop();
  ASSERT_EQ(panel->GetIspyPages().count("ispy_page1"), 0u);

  location = BuildLocation("study");
  ASSERT_EQ(CurrentAction(), "ispy start");
  ASSERT_NE(panel->GetIspyPages().count("ispy_page1"), 0u);
  EXPECT_FALSE(ispyPageOpen);
  location->Open();
  EXPECT_TRUE(ispyPageOpen);
  cGameObject* page = panel->GetIspyPages().at("ispy_page1");
  EXPECT_TRUE(page->IsVisible());
  EXPECT_FALSE(page->FindChild("cup")->IsVisible()) << "the page's pictures of the room's objects are listed";
  EXPECT_EQ(StillToFind(), (std::vector<std::string>{"cup", "book"}));
}

// A start-up that waits, then ends without moving on to a state: its last step runs once, and the
// room keeps what it did when it is left and entered again, without a line about its record. Left
// while the start-up still waits, the room finishes it once on the next visit.
TEST_F(LocationSavedPlayGlTest, AStartupThatWaitsAndEndsWithoutAStateRunsOnceAndTheRoomKeepsWhatItDid) {
  game.AddSceneResource("attic",
                        R"(<object name="lamp" tooltip="true"/><object name="box" tooltip="true"/>)");
  documents.push_back(
      std::make_unique<cHeldResource<cResourceXml>>("attic", R"(<scenario><state name="startup">
      <delay><item name="1"/><hide><item name="lamp"/><sound><item name="click"/></sound></hide></delay>
      </state></scenario>)"));
  Build();
  const auto clicks = [] {
    const std::vector<cSoundSet::cCall>& calls = GetSoundSet()->Record();
    return std::count_if(calls.begin(), calls.end(),
                         [](const cSoundSet::cCall& call) { return call.name == "click" && !call.stop; });
  };
  const struct {
    const char* name;
    float firstVisit;
    std::ptrdiff_t clicksFirst, clicksSecond;
  } visits[] = {{"left after the start-up ended", 3, 1, 0}, {"left while the start-up waited", 0, 0, 1}};
  for (const auto& visit : visits) {
    SCOPED_TRACE(visit.name);
    progress.locations.clear();
    cDebugCapture log;
    GetSoundSet()->ClearRecord();
    Enter("attic");
    game.RunFor(visit.firstVisit);
    EXPECT_EQ(clicks(), visit.clicksFirst);
    LeaveForTheMenu();

    GetSoundSet()->ClearRecord();
    Enter("attic");
    game.RunFor(3);
    EXPECT_EQ(clicks(), visit.clicksSecond) << "the start-up's last step runs once in all";
    EXPECT_FALSE(location->FindChild("lamp")->IsVisible());
    EXPECT_TRUE(location->FindChild("box")->IsVisible());
    EXPECT_EQ(location->GetCurrentCommand(), nullptr) << "the scenario rests";
    EXPECT_EQ(log.Text().find("Error"), std::string::npos) << log.Text();
    LeaveForTheMenu();
  }
}
