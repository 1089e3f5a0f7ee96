/*
 * Checks how item names split into an item and a count, and how the inventory, aim, dialog and
 * hint commands read their items, run, and offer hint targets. Build makes a location of kScene
 * whose current state holds the given commands. First casts that state's first child to the
 * requested command type and yields null when the child is of another type.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "sources/ItemCount.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/commands/cAddAim.h"
#include "sources/scenario/commands/cAddInventory.h"
#include "sources/scenario/commands/cChangeDialog.h"
#include "sources/scenario/commands/cDropInventory.h"
#include "sources/scenario/commands/cHint.h"
#include "sources/scenario/commands/cRemoveAim.h"
#include "support/MathExpect.h"
#include "support/ScenarioFixtures.h"
#include "support/cTestPanel.h"

namespace {

// The last three numbers of each local transform are the positions the hint targets report below:
// door at (100, 200, 0), window at (300, 400, 5).
constexpr const char* kScene = R"(<object name="door" tooltip="true" local="1 0 0 0 1 0 0 0 1 100 200 0"/>
    <object name="window" tooltip="true" local="1 0 0 0 1 0 0 0 1 300 400 5"/>)";

std::string Items(const std::vector<std::string>& names) {
  std::string items;
  for (const std::string& name : names) items += "<item name=\"" + name + "\"/>";
  return items;
}

class InventoryCommandsTest : public testing::Test {
 protected:
  cLocationForm* Build(const std::string& commands) { return fixture.BuildWithCommands(kScene, commands); }
  template <class Command>
  static Command* First(cLocationForm* location) {
    return dynamic_cast<Command*>(location->GetCurrentState()->GetChildren().front().get());
  }

  cScenarioFixture fixture;
  cTestPanel panel;
};

}  // namespace

// A name without "#" counts 1; after the first "#" only leading digits count, so "coin#12abc"
// gives 12, while "a#b#3" and "coin#-3" give 0. A count past the int32 range stops at 2147483647.
TEST(ItemCountTest, SplitsAtTheFirstHashAndReadsTheLeadingDigits) {
  const struct {
    const char* name;
    const char* item;
    int32_t count;
  } cases[] = {
      {"key", "key", 1},       {"coin#5", "coin", 5},
      {"coin#", "coin", 0},    {"coin#12abc", "coin", 12},
      {"rope#2#3", "rope", 2}, {"a#b#3", "a", 0},
      {"#4", "", 4},           {"", "", 1},
      {"coin#-3", "coin", 0},  {"coin#99999999999", "coin", 2147483647},
  };
  for (const auto& c : cases) {
    const cItemCount parsed = SplitItemCount(c.name);
    EXPECT_EQ(parsed.item, c.item) << c.name;
    EXPECT_EQ(parsed.count, c.count) << c.name;
  }
}

// Both inventory commands take the last item, and every item keeps its model loaded.
TEST_F(InventoryCommandsTest, InventoryCommandsTakeTheLastItemAndPreloadEveryItem) {
  for (const char* keyword : {"addinventory", "dropinventory"}) {
    SCOPED_TRACE(keyword);
    cLocationForm* location =
        Build(std::string("<") + keyword + ">" + Items({"key", "coin#3"}) + "</" + keyword + ">");
    // Both keywords build a command with the cInventoryItemCommand base, and Keyword reports which
    // one was built.
    auto* command = First<cInventoryItemCommand>(location);
    ASSERT_NE(command, nullptr);
    EXPECT_STREQ(command->Keyword(), keyword);
    EXPECT_EQ(command->GetItemName(), "coin");
    // The last item "coin#3" is split into "coin" and 3; "key" is not the command's item, yet its
    // model is still counted below.
    EXPECT_EQ(command->GetCount(), 3);
    EXPECT_EQ(location->GetItemModelCount(), 2u);
  }
}

// Without a game panel the commands give and take nothing, and still finish.
TEST_F(InventoryCommandsTest, InventoryAndAimCommandsFinishWithoutAPanel) {
  // Each command nests the next, so the probe at the bottom runs only if every command above it
  // finished in the same pass.
  cLocationForm* location = Build(R"(<addinventory><item name="key"/><dropinventory><item name="coin"/>
      <addaim><item name="a"/><removeaim><item name="a"/><changedialog><item name="x"/>
      <probe><item name="end"/></probe></changedialog></removeaim></addaim></dropinventory></addinventory>)");
  location->SetCurrentCommand(RunScenario(location->GetCurrentState()));
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"end start"});
}

TEST_F(InventoryCommandsTest, AddAimReadsEachItemsArgAsADecimalNumber) {
  // Missing and "x" args give 0, "-3" keeps its sign, and " 7th" skips the space and stops at the
  // letters, giving 7.
  cLocationForm* location = Build(
      R"(<addaim><item name="a" arg="2"/><item name="b"/><item name="c" arg="-3"/><item name="d" arg="x"/>
        <item name="e" arg=" 7th"/></addaim>)");
  auto* command = First<cAddAim>(location);
  ASSERT_NE(command, nullptr);
  std::vector<std::string> names;
  std::vector<int32_t> numbers;
  for (const cAddAim::cAim& aim : command->GetAims()) {
    names.push_back(aim.name);
    numbers.push_back(aim.number);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  EXPECT_EQ(numbers, (std::vector<int32_t>{2, 0, -3, 0, 7}));
}

TEST_F(InventoryCommandsTest, NameListsKeepEveryItemAndHintTakesTheLast) {
  cLocationForm* location =
      Build("<removeaim>" + Items({"a", "b"}) + "</removeaim><changedialog>" + Items({"a1", "x", "a2"}) +
            "</changedialog><hint>" + Items({"one", "two"}) + "</hint>");
  const auto& children = location->GetCurrentState()->GetChildren();
  ASSERT_EQ(children.size(), 3u);
  auto* removeAim = dynamic_cast<cRemoveAim*>(children[0].get());
  auto* changeDialog = dynamic_cast<cChangeDialog*>(children[1].get());
  auto* hint = dynamic_cast<cHint*>(children[2].get());
  ASSERT_TRUE(removeAim != nullptr && changeDialog != nullptr && hint != nullptr);
  EXPECT_EQ(removeAim->GetNames(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(changeDialog->GetNames(), (std::vector<std::string>{"a1", "x", "a2"}));
  // Removeaim and changedialog keep every name in the order written, while hint keeps only the
  // last.
  EXPECT_EQ(hint->GetEntry(), "two");
}

// Under a click that needs nothing, "addinventory" offers its object to click (kind 1); under a
// click that needs an item, a second kind-2 target beside the click's own; its children are
// visited too.
TEST_F(InventoryCommandsTest, AddInventoryIsAHintTargetOfItsClick) {
  // The first click names no item; its addinventory targets door and holds a nested addinventory
  // with no result. The second click names "key" and its addinventory targets window.
  cLocationForm* location = Build(R"(<click><addinventory result="door"><item name="coin"/>
        <addinventory><item name="nested"/></addinventory></addinventory></click>
      <click name="key"><addinventory result="window"><item name="gem"/></addinventory></click>)");
  RefreshTransforms(location);
  panel.inventory = {{"key", 1}};
  // The global hint context is cleared so nothing from an earlier test changes what is collected.
  hintContext.Clear();
  std::vector<HintTarget> targets;
  location->GetCurrentState()->CollectHints(targets, false);
  // Door twice at kind 1, from the outer addinventory and its nested child; window twice at kind 2
  // with item "key", the click's own target and its addinventory's.
  const struct {
    int32_t kind;
    const char* object;
    const char* item;
    D3DXVECTOR3 position;
  } expected[] = {
      {1, "door", "", {100, 200, 0}},
      {1, "door", "", {100, 200, 0}},
      {2, "window", "key", {300, 400, 5}},
      {2, "window", "key", {300, 400, 5}},
  };
  ASSERT_EQ(targets.size(), std::size(expected));
  for (size_t index = 0; index < targets.size(); ++index) {
    SCOPED_TRACE(index);
    EXPECT_EQ(targets[index].kind, expected[index].kind);
    EXPECT_EQ(targets[index].object, expected[index].object);
    EXPECT_EQ(targets[index].item, expected[index].item);
    ExpectVectorNear(targets[index].position, expected[index].position);
  }
  // The first click's visiting mark is cleared once collecting ends.
  EXPECT_FALSE(First<cScenarioCommand>(location)->IsVisiting());
}
