/*
 * Tests the click commands and conditions against a test panel that supplies the cursor item and
 * the inventory. "click" is taken only when the named item is on the cursor or the lens is shown,
 * runs only the branch whose result filter names the clicked object, and uses up the click;
 * "click_but" matches its names without using it. "isenabled", "isvisible" and "isininventory" set
 * "true" or "false" and run the matching arm, logging objects not found. Hint tests collect
 * targets from a state while the shared hintContext says whether one object is asked about.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sources/cLocationForm.h"
#include "sources/scenario/commands/cClick.h"
#include "sources/scenario/commands/cIsInInventory.h"
#include "support/DebugCapture.h"
#include "support/MathExpect.h"
#include "support/ScenarioFixtures.h"
#include "support/cTestPanel.h"

namespace {

// door and window start shown and enabled, chest hidden and disabled; box is shown with a child
// lid of its own.
constexpr const char* kScene = R"(<object name="door" tooltip="true" local="1 0 0 0 1 0 0 0 1 100 200 0"/>
    <object name="window" tooltip="true" local="1 0 0 0 1 0 0 0 1 300 400 5"/><object name="chest"/>
    <object name="box" tooltip="true"><object name="lid"/></object>)";

// Turns each name into an item element, in order.
std::string Items(const std::vector<std::string>& names) {
  std::string items;
  for (const std::string& name : names) items += "<item name=\"" + name + "\"/>";
  return items;
}

// A probe child that logs "<name> start" when it runs.
std::string Probe(const std::string& name, const std::string& filter) {
  // The filter is compared with the parent's result, so under a click it names the clicked object
  // and under a condition it is "true" or "false".
  return "<probe result=\"" + filter + "\">" + Items({name}) + "</probe>";
}

class ClickCommandsTest : public testing::Test {
 protected:
  cLocationForm* Build(const std::string& commands) { return fixture.BuildWithCommands(kScene, commands); }
  // One scenario pass of "s" as the location's update runs it: the click is named, taken or not.
  static void Pass(cLocationForm* location, const std::string& clicked) {
    // Each pass names the click and marks it unused, as a new update would.
    location->SetClickedName(clicked);
    location->SetClickConsumed(false);
    cProbeCommand::Log().clear();
    // Unlike a resuming interpreter, every pass starts again at the state's root.
    location->SetCurrentCommand(RunScenario(location->GetCurrentState()));
  }
  // The state's first command, the one the test builds.
  static cScenarioCommand* First(cLocationForm* location) {
    return location->GetCurrentState()->GetChildren().front().get();
  }
  // Clears the shared hint context; a non-empty queryObject makes this a single-object pass.
  static std::vector<HintTarget> Hints(cLocationForm* location, const std::string& queryObject = "") {
    hintContext.Clear();
    hintContext.queryObject = queryObject;
    std::vector<HintTarget> targets;
    location->GetCurrentState()->CollectHints(targets, !queryObject.empty());
    return targets;
  }

  cScenarioFixture fixture;
  // Owned through a pointer so a test can destroy the panel and run with none.
  std::unique_ptr<cTestPanel> ownedPanel = std::make_unique<cTestPanel>();
  cTestPanel& panel = *ownedPanel;
};

}  // namespace

TEST_F(ClickCommandsTest, ClickTakesAClickOnlyWithTheNamedItemOnTheCursorOrUnderTheLens) {
  struct cCase {
    const char* item;
    const char* cursor;
    bool lens;
    const char* clicked;
    int32_t status;
  };
  // An empty item needs an empty cursor; a shown lens stands in for holding the item whatever the
  // cursor holds, but something must still be clicked.
  const cCase cases[] = {
      {"key", "", false, "door", cScenarioCommand::kNotTaken},
      {"key", "key", false, "door", cScenarioCommand::kDone},
      {"key", "coin", false, "door", cScenarioCommand::kNotTaken},
      {"", "", false, "", cScenarioCommand::kNotTaken},
      {"", "", false, "door", cScenarioCommand::kDone},
      {"", "key", false, "door", cScenarioCommand::kNotTaken},
      {"key", "", true, "door", cScenarioCommand::kDone},
      {"key", "coin", true, "", cScenarioCommand::kNotTaken},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(std::string(entry.item) + " held " + entry.cursor + " clicked " + entry.clicked);
    cLocationForm* location = Build(std::string("<click name=\"") + entry.item + "\"/>");
    panel.cursorItem = entry.cursor;
    location->SetLensShown(entry.lens);
    location->SetClickedName(entry.clicked);
    cScenarioCommand* click = First(location);
    click->Start();
    EXPECT_EQ(click->Status(), entry.status);
    // When done, the result is the name of the clicked object.
    EXPECT_EQ(click->GetResult(), entry.status == cScenarioCommand::kDone ? entry.clicked : "");
  }
}

TEST_F(ClickCommandsTest, ClickRunsOnlyTheBranchOfTheClickedObjectAndMarksTheClickUsed) {
  // The first click needs "key" and branches on door or window; the second needs an empty cursor
  // and branches on door.
  cLocationForm* location = Build("<click name=\"key\">" + Probe("open door", "door") + Probe("open window", "window") +
                                  "</click><click>" + Probe("look at door", "door") + "</click>");
  panel.cursorItem = "key";
  Pass(location, "door");
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"open door start"});
  EXPECT_TRUE(location->IsClickConsumed());

  // No branch names the chest: the next click is tried, and it needs an empty cursor.
  Pass(location, "chest");
  EXPECT_TRUE(cProbeCommand::Log().empty());
  EXPECT_FALSE(location->IsClickConsumed());
  EXPECT_EQ(location->GetCurrentCommand(), location->GetCurrentState());

  panel.cursorItem = "";
  Pass(location, "door");
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"look at door start"});
  EXPECT_TRUE(location->IsClickConsumed());
}

TEST_F(ClickCommandsTest, ClickButTakesClicksOnItsNamesWithoutUsingTheClick) {
  // Either name matches, and the click stays unused.
  cLocationForm* location = Build("<click_but>" + Items({"door", "window"}) + Probe("either", "") + "</click_but>");
  panel.cursorItem = "key";
  for (const char* clicked : {"door", "window"}) {
    Pass(location, clicked);
    EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"either start"}) << clicked;
    EXPECT_FALSE(location->IsClickConsumed());
  }
  // An unlisted object or no click at all matches neither name.
  for (const char* clicked : {"chest", ""}) {
    Pass(location, clicked);
    EXPECT_TRUE(cProbeCommand::Log().empty()) << clicked;
  }
  // An item without a name matches a pass without a click.
  cLocationForm* unnamed = Build("<click_but><item/>" + Probe("always", "") + "</click_but>");
  Pass(unnamed, "");
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"always start"});
}

TEST_F(ClickCommandsTest, ConditionsTestTheObjectsOwnFlagsAndTakeTheMatchingArm) {
  struct cCase {
    const char* keyword;
    std::vector<std::string> names;
    bool holds;
    const char* loggedSource;
  };
  // No items holds. A missing object is logged; it does not stop "isenabled" from holding, and
  // "isvisible" fails here because "chest" is hidden.
  const std::vector<cCase> cases = {
      {"isenabled", {}, true, nullptr},
      {"isvisible", {}, true, nullptr},
      {"isenabled", {"door", "window"}, true, nullptr},
      {"isenabled", {"door", "chest"}, false, nullptr},
      {"isvisible", {"chest"}, false, nullptr},
      // box is hidden below: lid's own flag still says visible.
      {"isvisible", {"box.lid"}, true, nullptr},
      {"isenabled", {"missing"}, true, "cIsEnabled"},
      {"isvisible", {"missing", "chest"}, false, "cIsVisible"},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(std::string(entry.keyword) + " " + Items(entry.names));
    const std::string keyword = entry.keyword;
    cLocationForm* location = Build("<" + keyword + ">" + Items(entry.names) + Probe("yes", "true") +
                                    Probe("no", "false") + "</" + keyword + ">");
    // "box" is hidden in every case, so the "box.lid" case shows the lid's own flag is read, not
    // its parent's.
    location->FindChild("box")->SetVisible(false);
    cDebugCapture capture;
    Pass(location, "");
    EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{entry.holds ? "yes start" : "no start"});
    EXPECT_EQ(First(location)->GetResult(), entry.holds ? "true" : "false");
    if (entry.loggedSource == nullptr) {
      EXPECT_EQ(capture.Text(), "");
      continue;
    }
    // The log line names the source file after the class, then the location and the missing
    // object.
    EXPECT_NE(capture.Text().find(std::string("sources\\scenario\\commands\\") + entry.loggedSource + "("),
              std::string::npos)
        << capture.Text();
    EXPECT_NE(capture.Text().find("): Error: Location '" + location->GetName() + "' error. Object 'missing' not found\n"),
              std::string::npos)
        << capture.Text();
  }
}

TEST_F(ClickCommandsTest, IsInInventorySplitsAtTheLastHashAndAsksThePanelForTheCount) {
  struct cCase {
    std::vector<std::string> names;
    bool holds;
  };
  // The inventory holds coin 2, key 1 and "a#b" 3. "coin#3" fails because only 2 are held, a name
  // without a count holds when the item is held, and "a#b#3" splits at its last hash into "a#b"
  // and 3. Every item must hold.
  const std::vector<cCase> cases = {
      {{}, true},          {{"coin#3"}, false},          {{"coin#2"}, true},  {{"coin"}, true},
      {{"rope"}, false},   {{"a#b#3"}, true},            {{"a#b#4"}, false},  {{"key#x"}, true},
      {{"key#1x"}, true},  {{"coin#2", "rope"}, false},  {{"key", "coin#1"}, true},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(Items(entry.names));
    cLocationForm* location = Build("<isininventory>" + Items(entry.names) + "</isininventory>");
    // Each top-level build empties the inventory display, so the counter is reset before the next
    // case.
    EXPECT_GT(panel.inventoryClears, 0) << "a top-level build empties the inventory display";
    panel.inventoryClears = 0;
    panel.inventory = {{"coin", 2}, {"key", 1}, {"a#b", 3}};
    cScenarioCommand* condition = First(location);
    condition->Start();
    EXPECT_EQ(condition->GetResult(), entry.holds ? "true" : "false");
  }

  cLocationForm* location = Build("<isininventory>" + Items({"a#b#3", "key#", "coin#12abc", "rope", "#7"}) +
                                  "</isininventory>");
  const auto* condition = static_cast<const cIsInInventory*>(First(location));
  // The count is the leading digits after the last hash, 0 if there are none: "coin#12abc" gives
  // "coin" and 12, "key#" gives "key" and 0, "rope" keeps its whole name with 0, and "#7" gives an
  // empty name and 7.
  EXPECT_EQ(condition->GetItems(), (std::vector<std::string>{"a#b", "key", "coin", "rope", ""}));
  EXPECT_EQ(condition->GetCounts(), (std::vector<int32_t>{3, 0, 12, 0, 7}));
}

TEST_F(ClickCommandsTest, WithoutAPanelNothingIsHeldAndNothingOwned) {
  // With no panel, no item is owned and none is on the cursor.
  ownedPanel.reset();
  cLocationForm* location = Build("<isininventory><item name=\"key\"/></isininventory><click name=\"key\"/>");
  First(location)->Start();
  EXPECT_EQ(First(location)->GetResult(), "false");
  location->SetClickedName("door");
  cScenarioCommand* click = location->GetCurrentState()->GetChildren()[1].get();
  EXPECT_EQ(click->Status(), cScenarioCommand::kNotTaken);
}

// The click with "key" offers where to use it, then what its branch offers (a click with "coin"
// on the window); hidden objects and a filter naming nothing offer nothing.
TEST_F(ClickCommandsTest, AHintPassOffersTheObjectsOfAClickOnlyOnceItsItemIsOwned) {
  // click "key" { click "coin" on door { probe naming window }, probe naming chest, probe naming
  // ghost }.
  cLocationForm* location = Build("<click name=\"key\"><click name=\"coin\" result=\"door\">" +
                                  Probe("-", "window") + "</click>" + Probe("-", "chest") + Probe("-", "ghost") +
                                  "</click>");
  RefreshTransforms(location);
  cDebugCapture capture;
  // Without "key" owned nothing is offered and nothing is logged, so the click's branches are not
  // visited.
  EXPECT_TRUE(Hints(location).empty());
  EXPECT_EQ(capture.Text(), "") << "the branches of an item not owned are not visited";

  panel.inventory = {{"key", 1}, {"coin", 1}};
  const std::vector<HintTarget> targets = Hints(location);
  ASSERT_EQ(targets.size(), 2u);
  EXPECT_EQ(targets[0].kind, 2);
  EXPECT_EQ(targets[0].object, "door");
  EXPECT_EQ(targets[0].item, "key");
  // The position is the translation from the door's local transform, read after RefreshTransforms.
  ExpectVectorNear(targets[0].position, D3DXVECTOR3{100, 200, 0});
  EXPECT_EQ(targets[1].object, "window");
  EXPECT_EQ(targets[1].item, "coin");
  ExpectVectorNear(targets[1].position, D3DXVECTOR3{300, 400, 5});
  // "ghost" names no object and is logged from cClick; "chest" is hidden, so it gives no target
  // and no log line.
  EXPECT_NE(capture.Text().find("sources\\scenario\\commands\\cClick("), std::string::npos) << capture.Text();
  EXPECT_NE(capture.Text().find("): Error: Object: ghost not found"), std::string::npos) << capture.Text();
  EXPECT_EQ(capture.Text().find("chest"), std::string::npos);
  // A full pass leaves the required item and hint object empty.
  EXPECT_TRUE(hintContext.requiredItem.empty());
  EXPECT_TRUE(hintContext.hintObject.empty());
}

// A single-object pass visits only the branch of the object asked about, and never a click that
// needs an item; "ghost" and "phantom" show which branches were visited.
TEST_F(ClickCommandsTest, ASingleObjectPassVisitsOnlyTheBranchOfTheObjectAskedAbout) {
  // click { click on door { probe naming ghost }, click on window { probe naming phantom } }, then
  // click "key" { probe naming spectre }.
  cLocationForm* location = Build("<click><click result=\"door\">" + Probe("-", "ghost") +
                                  "</click><click result=\"window\">" + Probe("-", "phantom") +
                                  "</click></click><click name=\"key\">" + Probe("-", "spectre") + "</click>");
  panel.inventory = {{"key", 1}};
  cDebugCapture capture;
  // Asking about "door" visits only the door branch, whose "ghost" is logged; the window branch
  // and the click that needs "key" are never visited.
  EXPECT_TRUE(Hints(location, "door").empty());
  EXPECT_NE(capture.Text().find("Object: ghost not found"), std::string::npos) << capture.Text();
  EXPECT_EQ(capture.Text().find("phantom"), std::string::npos) << capture.Text();
  EXPECT_EQ(capture.Text().find("spectre"), std::string::npos) << capture.Text();
}

TEST_F(ClickCommandsTest, AConditionsHintPassVisitsOnlyTheArmOfItsCurrentResult) {
  // "chest" starts hidden, so the condition's result is "false" and only the false arm, the
  // window, is offered; once "chest" shows, only the true arm, the door, is offered.
  cLocationForm* location = Build("<isvisible><item name=\"chest\"/><click name=\"key\" result=\"true\">" +
                                  Probe("-", "door") + "</click><click name=\"key\" result=\"false\">" +
                                  Probe("-", "window") + "</click></isvisible>");
  panel.inventory = {{"key", 1}};
  std::vector<HintTarget> targets = Hints(location);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].object, "window");
  location->FindChild("chest")->SetVisible(true);
  targets = Hints(location);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].object, "door");
}
