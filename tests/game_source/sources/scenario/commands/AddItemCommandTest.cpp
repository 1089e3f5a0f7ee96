/*
 * Tests "additem", which fills a location's ispy groups. Named items are grouped by their text in
 * the order given, with a repeated name counted once; "lamp", "inner", "box.inner" and "missing"
 * give no group. The "random" form lists up to a count of groups not yet listed whose first object
 * shows, and enables their objects; without items, or without the count, nothing is listed and a
 * warning quotes the location name. Each Build makes a new room from the same scene, texts and a
 * "startup" state holding the commands, and groups are read back as text plus object count.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/crt/CrtRandom.h"
#include "source/core/StringUtils.h"
#include "sources/cLocationForm.h"
#include "support/DebugCapture.h"
#include "support/ScenarioFixtures.h"

namespace {

// Candidates: "cup" (Cup), "book" (Book), "coin_1" and "coin_2" (Coin), "pearl" (Pearl); "lamp" is
// hoverable and hidden; "box" holds the candidate "inner".
constexpr const char* kScene = R"(<object name="cup" ispy="true"/><object name="book" ispy="true"/>
    <object name="coin_1" ispy="true"/><object name="coin_2" ispy="true"/><object name="pearl" ispy="true"/>
    <object name="lamp"/><object name="box" ignore="true"><object name="inner" ispy="true"/></object>)";

// Turns each name into an item element, in order.
std::string Items(const std::vector<std::string>& names) {
  std::string items;
  for (const std::string& name : names) items += "<item name=\"" + name + "\"/>";
  return items;
}

// What follows a command is its child.
std::string AddItem(const std::vector<std::string>& names, const std::string& then = "") {
  // The text after the items sits inside "additem", which makes it the command's child.
  return "<additem>" + Items(names) + then + "</additem>";
}

// "Text+count" per group, in order.
std::vector<std::string> Groups(const cLocationForm& location) {
  // One entry per group in listed order, e.g. "Coin+2" for the group of coin_1 and coin_2.
  std::vector<std::string> groups;
  for (const cLocationForm::IspyGroup& group : location.GetIspyGroups()) {
    groups.push_back(ToUtf8(group.text) + "+" + std::to_string(group.objects.size()));
  }
  return groups;
}

class AddItemCommandTest : public testing::Test {
 protected:
  // A new location of kScene whose "startup" runs the commands.
  cLocationForm* Build(const std::string& commands) {
    // The counter gives every Build a new room name, so documents added for an earlier room are
    // not reused.
    const std::string name = "room" + std::to_string(mBuilt++);
    fixture.AddScene(name, kScene);
    fixture.AddTexts(name, {{"cup", "Cup"}, {"book", "Book"}, {"coin_1", "Coin"}, {"coin_2", "Coin"},
                            {"pearl", "Pearl"}, {"inner", "Inner"}});
    fixture.AddScenario(name, "<state name=\"startup\">" + commands + "</state>");
    return fixture.Build(name);
  }

  cScenarioFixture fixture;

 private:
  int mBuilt = 0;
};

}  // namespace

TEST_F(AddItemCommandTest, NamesListTheirVisibleDirectChildrenInOrder) {
  struct cCase {
    std::vector<std::string> names;
    std::vector<std::string> groups;
  };
  // coin_1 and coin_2 share the text "Coin", so they form one group, and naming coin_1 twice still
  // counts it once.
  const cCase cases[] = {
      {{"book", "cup", "coin_2"}, {"Book+1", "Cup+1", "Coin+1"}},
      {{"coin_1", "coin_2", "coin_1"}, {"Coin+2"}},
      {{"lamp", "inner", "box.inner", "missing"}, {}},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.names.front());
    cLocationForm* location = Build(AddItem(entry.names));
    EXPECT_EQ(Groups(*location), entry.groups);
    // Listing by name leaves the object disabled.
    EXPECT_FALSE(location->FindChild("cup")->IsEnabled()) << "naming an object does not enable it";
  }
}

// Up to the number of groups not listed yet whose first object shows; each picked group's objects
// are enabled. "cup" is listed before, "pearl" hidden.
TEST_F(AddItemCommandTest, RandomListsUpToTheNumberOfUnlistedShownGroupsAndEnablesThem) {
  // Several seeds vary the pick while the checks stay fixed: count 1 lists one group, and count 9
  // is capped at the two eligible groups, Book and Coin, giving 1 + min(count, 2) groups with
  // "Cup" first.
  for (const uint32_t seed : {1u, 2u, 3u}) {
    for (const int count : {1, 9}) {
      SCOPED_TRACE(std::to_string(seed) + " " + std::to_string(count));
      CrtSeedRandom(seed);
      cLocationForm* location =
          Build(AddItem({"cup"}, "<hide>" + Items({"pearl"}) + AddItem({"random", std::to_string(count)}) + "</hide>"));
      const std::vector<std::string> groups = Groups(*location);
      ASSERT_EQ(groups.size(), size_t(1 + std::min(count, 2)));
      EXPECT_EQ(groups.front(), "Cup+1");
      const std::set<std::string> picked(groups.begin() + 1, groups.end());
      EXPECT_EQ(picked.size(), groups.size() - 1) << "each group once";
      for (const std::string& group : picked) EXPECT_TRUE(group == "Book+1" || group == "Coin+2") << group;
      for (const cLocationForm::IspyGroup& group : location->GetIspyGroups()) {
        for (const cGameObject* object : group.objects) {
          // Every listed object but "cup", which was listed by name, ends enabled.
          EXPECT_EQ(object->IsEnabled(), object->GetName() != "cup") << object->GetName();
        }
      }
      EXPECT_FALSE(location->FindChild("pearl")->IsEnabled());
    }
  }
}

TEST_F(AddItemCommandTest, WithoutItemsOrWithoutTheNumberNothingIsListedAndAWarningNamesTheLocation) {
  // Neither an empty item list nor "random" without its number lists anything.
  for (const std::vector<std::string>& names : {std::vector<std::string>{}, std::vector<std::string>{"random"}}) {
    cDebugCapture capture;
    cLocationForm* location = Build(AddItem(names));
    EXPECT_TRUE(location->GetIspyGroups().empty());
    // The warning quotes the location's name.
    EXPECT_NE(capture.Text().find("'" + location->GetName() + "'"), std::string::npos) << capture.Text();
  }
}
