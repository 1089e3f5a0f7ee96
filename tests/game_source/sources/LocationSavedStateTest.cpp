/*
 * These tests check that a cLocationForm, when destroyed, saves its object flags, its scenario
 * position and its close-up locations into a cGameProgress, and that building it again restores
 * them instead of running the start-up. The fixture registers a room scene with one close-up,
 * "zoom". PlayAndLeave advances both scenarios to their waiting probes, changes flags by hand,
 * snapshots the object records and destroys the room. Later tests rebuild from that record, damage
 * it case by case, reload it from a player's file, or check which record a destruction writes
 * into.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "source/core/StreamFunctions.h"
#include "sources/SavedObjectState.h"
#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "support/DebugCapture.h"
#include "support/ProfileFolder.h"
#include "support/ScenarioFixtures.h"
#include "support/cTestPanel.h"

namespace {

// A room with a nested object, a hidden-object candidate, an ignored object (which the start-up
// leaves alone) and, in a state never run, the close-up "zoom".
constexpr const char* kRoomScene = R"(<object name="door" tooltip="true"/>
    <object name="chest" tooltip="true"><object name="lid"/><object name="lock" visible="0"/></object>
    <object name="cup" ispy="true"/>
    <object name="frame" ignore="true"/>)";
// The room's start-up runs the "room startup" probe and moves to "main", which hides the door and
// then waits on the "wait" probe. The "unused" state never runs, but its sublocation item still
// yields the child location that Zoom() reads at index 0.
constexpr const char* kRoomScenario = R"(
    <state name="startup"><probe><item name="room startup"/><state name="main"/></probe></state>
    <state name="main"><hide><item name="door"/><probe><item name="wait" waits="-1"/></probe></hide></state>
    <state name="unused"><sublocation><item name="zoom"/></sublocation></state>)";
constexpr const char* kZoomScene = R"(<object name="letter"/>)";
// The close-up's start-up runs "zoom startup" and moves to "read", which waits on the "zoom wait"
// probe.
constexpr const char* kZoomScenario = R"(
    <state name="startup"><probe><item name="zoom startup"/><state name="read"/></probe></state>
    <state name="read"><probe><item name="zoom wait" waits="-1"/></probe></state>)";

// A probe reports its item name, so "wait" and "zoom wait" can be told apart. Any other command
// reports its keyword, and null gives "none".
std::string NameOf(const cScenarioCommand* command) {
  if (command == nullptr) return "none";
  if (auto* probe = dynamic_cast<const cProbeCommand*>(command)) return probe->Name();
  return command->Keyword();
}

// What the location's objects look like, as a save would store them.
std::vector<ObjectRecord> ObjectsOf(const cLocationForm& location) {
  // Records follow the order of GetObjects, so comparing two of these vectors also compares object
  // order.
  std::vector<ObjectRecord> records;
  for (cGameObject* object : location.GetObjects()) {
    records.emplace_back();
    SaveObjectState(records.back(), *object);
  }
  return records;
}

// Runs the scenario from the stored command and stores where it stopped. After Build, one call
// goes from the start-up to the waiting probe, as the first test expects "wait".
void Pass(cLocationForm& location) { location.SetCurrentCommand(RunScenario(location.GetCurrentCommand())); }

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes at at + 1, so overlapping matches count: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A probe that runs logs "<name> start". Because Build clears the log, this only sees probes run
// since the last build.
bool Ran(const std::string& probe) {
  const std::vector<std::string>& log = cProbeCommand::Log();
  return std::find(log.begin(), log.end(), probe + " start") != log.end();
}

class LocationSavedStateTest : public testing::Test {
 protected:
  void SetUp() override {
    // The global currentProgress is where a location saves on destruction and where it looks for a
    // record on construction.
    currentProgress = &progress;
    fixture.AddScene("room", kRoomScene);
    fixture.AddScenario("room", kRoomScenario);
    fixture.AddScene("zoom", kZoomScene);
    fixture.AddScenario("zoom", kZoomScenario);
  }
  std::unique_ptr<cLocationForm> Build() {
    cProbeCommand::Log().clear();
    return std::make_unique<cLocationForm>(nullptr, "room");
  }
  static cLocationForm& Zoom(cLocationForm& room) { return *room.GetChildLocations().at(0); }
  // The room played for a while (both scenarios waiting deep in their trees, flags changed by
  // hand everywhere) and left; what its objects and its close-up's looked like then.
  std::vector<ObjectRecord> PlayAndLeave() {
    std::unique_ptr<cLocationForm> room = Build();
    Pass(*room);
    Pass(Zoom(*room));
    // Flags change in a nested object, in the ignored "frame", in a top-level object and in the
    // close-up, so the restore must cover each kind.
    room->FindObject("chest.lid")->SetEnabled(false);
    room->FindChild("frame")->SetVisible(false);
    room->FindChild("cup")->SetEnabled(true);
    Zoom(*room).FindChild("letter")->SetVisible(true);
    // The room's records come first, then the close-up's. The room is destroyed on return, which
    // saves it into progress.
    std::vector<ObjectRecord> objects = ObjectsOf(*room);
    const std::vector<ObjectRecord> zoom = ObjectsOf(Zoom(*room));
    objects.insert(objects.end(), zoom.begin(), zoom.end());
    return objects;
  }

  cGameProgress progress;
  cTestPanel panel;
  cScenarioFixture fixture;
};

}  // namespace

TEST_F(LocationSavedStateTest, ALocationLeftAndBuiltAgainComesBackAsItWasWithItsCloseUps) {
  const std::vector<ObjectRecord> before = PlayAndLeave();
  ASSERT_NE(progress.FindLocation("room"), nullptr) << "leaving saved the room";
  ASSERT_NE(progress.FindLocation("zoom"), nullptr) << "and its close-up";

  std::unique_ptr<cLocationForm> room = Build();
  EXPECT_FALSE(Ran("room startup"));
  EXPECT_FALSE(Ran("zoom startup"));
  std::vector<ObjectRecord> after = ObjectsOf(*room);
  const std::vector<ObjectRecord> zoom = ObjectsOf(Zoom(*room));
  after.insert(after.end(), zoom.begin(), zoom.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(room->GetStateName(), "main");
  EXPECT_EQ(NameOf(room->GetCurrentCommand()), "wait");
  EXPECT_EQ(Zoom(*room).GetStateName(), "read");
  EXPECT_EQ(NameOf(Zoom(*room).GetCurrentCommand()), "zoom wait");

  // The command that was waiting starts again.
  cProbeCommand::Log().clear();
  Pass(*room);
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"wait start"});
}

// Whatever does not fit makes the whole restore fail before anything is applied: the start-up
// runs (it leaves the ignored "frame" alone, so a partly applied record would show there) and
// the log says so once.
TEST_F(LocationSavedStateTest, ARecordThatNoLongerFitsIsNotAppliedAndTheStartUpRuns) {
  struct cCase {
    const char* name;
    std::function<void(cGameProgress&)> damage;
  };
  // Builds a damage step that empties the room's saved scenario stream and writes the given bytes
  // in its place.
  const auto replaceScenario = [](const std::string& bytes) {
    return [bytes](cGameProgress& record) {
      cMemoryStream& scenario = record.locations["room"].scenario;
      scenario.SetSize(0);
      scenario.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    };
  };
  // Encodes one tree node as WriteString(word) followed by one flag byte, the layout that the
  // assertion after the saved copy checks against the real save.
  const auto keyword = [](const std::string& word, uint8_t flag) {
    cMemoryStream bytes;
    WriteString(bytes, word);
    bytes.Write(&flag, 1);
    return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
  };
  // These are the three nodes from the main state down to the waiting probe, as the room saved
  // them.
  const std::string mainTree = keyword("state_declaration", 0) + keyword("hide", 0) + keyword("probe", 1);
  // Each case breaks one part of the record: the state name, the tree bytes (a different keyword
  // at the hide node, cut 3 bytes short, or empty), the object records (first child removed, or a
  // nested one renamed) or the close-up (record missing, or a state whose tree does not fit).
  const cCase cases[] = {
      {"a state the scenario lacks", [](cGameProgress& record) { record.locations["room"].stateName = "gone"; }},
      {"no state at all", [](cGameProgress& record) { record.locations["room"].stateName.clear(); }},
      {"another command at a place of the tree",
       replaceScenario(keyword("state_declaration", 0) + keyword("show", 0) + keyword("probe", 1))},
      {"scenario bytes that end early", replaceScenario(mainTree.substr(0, mainTree.size() - 3))},
      {"no scenario bytes", replaceScenario("")},
      {"an object of the scene without a record",
       [](cGameProgress& record) { record.locations["room"].root.children.erase(record.locations["room"].root.children.begin()); }},
      {"a nested object without a record",
       [](cGameProgress& record) { record.locations["room"].root.children.at(1).children.at(0).name = "renamed"; }},
      {"a close-up without a record", [](cGameProgress& record) { record.locations.erase("zoom"); }},
      {"a close-up whose tree does not fit",
       [](cGameProgress& record) { record.locations["zoom"].stateName = "startup"; }},
  };
  PlayAndLeave();
  // A copy of the undamaged record. Assigning it back at the top of each case keeps one case's
  // damage out of the next.
  const cProgressData saved = progress;
  // The tree bytes above are what the room saved.
  ASSERT_EQ(std::string(reinterpret_cast<const char*>(saved.locations.at("room").scenario.Data()),
                        const_cast<cMemoryStream&>(saved.locations.at("room").scenario).Size()),
            mainTree);
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    static_cast<cProgressData&>(progress) = saved;
    entry.damage(progress);
    // The capture is per case, so Count sees only this build's log lines.
    cDebugCapture capture;
    std::unique_ptr<cLocationForm> room = Build();
    EXPECT_TRUE(Ran("room startup"));
    EXPECT_TRUE(Ran("zoom startup"));
    EXPECT_EQ(room->GetStateName(), "main");
    // The start-up ran during construction and left the room on the main state's own node, not
    // inside it.
    EXPECT_EQ(room->GetCurrentCommand(), room->GetCurrentState());
    // The saved record had "frame" hidden, so a visible frame shows that no part of the record was
    // applied.
    EXPECT_TRUE(room->FindChild("frame")->IsVisible()) << "nothing of the record was applied";
    EXPECT_TRUE(room->FindObject("chest.lid")->IsEnabled());
    EXPECT_EQ(Count(capture.Text(), "Location 'room': its saved state does not fit"), 1u) << capture.Text();
  }
}

// With no record for the room, construction runs the start-up and logs nothing about a saved
// state.
TEST_F(LocationSavedStateTest, ALocationWithoutRecordStartsAfreshWithoutAnError) {
  cDebugCapture capture;
  std::unique_ptr<cLocationForm> room = Build();
  EXPECT_TRUE(Ran("room startup"));
  EXPECT_EQ(capture.Text().find("saved state"), std::string::npos) << capture.Text();
}

// A second save replaces every part of the first: the object records, the scenario bytes.
TEST_F(LocationSavedStateTest, ASecondSaveLeavesNothingOfTheFirst) {
  std::unique_ptr<cLocationForm> room = Build();
  // Stale contents in every part of the record; SaveState must replace them all, or the comparison
  // below fails.
  LocationRecord& record = progress.locations["room"];
  record.stateName = "old";
  record.scenario.Write("old bytes", 9);
  record.root.children.resize(7);
  record.root.children[0].name = "ghost";
  record.root.name = "old root";
  room->SaveState();
  // The expected record is built fresh: the scenario first, then one record per object under
  // root.children.
  LocationRecord expected;
  room->WriteScenario(expected);
  for (cGameObject* object : room->GetObjects()) {
    expected.root.children.emplace_back();
    SaveObjectState(expected.root.children.back(), *object);
  }
  EXPECT_TRUE(progress.locations["room"] == expected);
}

// The player who left the room earlier comes back after the program was restarted: the record
// comes from the player's file, which every save wrote with everything.
TEST_F(LocationSavedStateTest, TheSavedStateOutlivesTheProgramInThePlayersFile) {
  cProfileFolder folder;
  progress.SetName(u"ann");
  // Leaving the room saves under the player "ann". A second cGameProgress that loads "ann" must
  // hold the same data, which the first check after Load confirms.
  const std::vector<ObjectRecord> before = PlayAndLeave();

  cGameProgress restarted;
  restarted.SetName(u"ann");
  restarted.Load();
  EXPECT_TRUE(static_cast<const cProgressData&>(restarted) == static_cast<const cProgressData&>(progress));
  currentProgress = &restarted;
  std::unique_ptr<cLocationForm> room = Build();
  EXPECT_FALSE(Ran("room startup"));
  std::vector<ObjectRecord> after = ObjectsOf(*room);
  const std::vector<ObjectRecord> zoom = ObjectsOf(Zoom(*room));
  after.insert(after.end(), zoom.begin(), zoom.end());
  EXPECT_EQ(after, before);
  EXPECT_EQ(NameOf(room->GetCurrentCommand()), "wait");
  // The room is destroyed before currentProgress is switched back, so the save it makes on
  // destruction goes into restarted.
  room.reset();
  currentProgress = &progress;
}

// A location built for one player never writes into another player's record.
TEST_F(LocationSavedStateTest, ALocationSavesOnlyIntoTheRecordItWasBuiltFor) {
  progress.SetName(u"ann");
  std::unique_ptr<cLocationForm> room = Build();
  cGameProgress other;
  other.SetName(u"bob");
  currentProgress = &other;
  // The room is destroyed while "bob" is current, yet bob's record stays empty: the location does
  // not save into whatever currentProgress points at when it is destroyed.
  room.reset();
  EXPECT_TRUE(other.locations.empty());
  currentProgress = &progress;
}
