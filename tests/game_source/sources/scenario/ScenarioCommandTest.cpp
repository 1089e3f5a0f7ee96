/*
 * Runs the scenario interpreter on locations built from fixture documents, using probe commands
 * that log "<name> start" and take status, waits and result settings from their markup. Pass runs
 * one RunScenario from the current command and keeps its return as the next resume point, the way
 * a location's update does. Cases compare the starts logged and where each pass resumes. Other
 * tests check that saving writes the tree in pre-order as keyword plus current flag, that
 * restoring makes the flagged node current and fails on bytes that do not fit the tree, how a
 * location without a state saves, and that ResetStarted clears started flags through the whole
 * tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/core/StreamFunctions.h"
#include "source/core/cMemoryStream.h"
#include "sources/LocationRecord.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/cStateDeclaration.h"
#include "support/DebugCapture.h"
#include "support/ScenarioFixtures.h"

namespace {

// The name a pass resumes at: a probe's own, else the keyword.
std::string NameOf(const cScenarioCommand* command) {
  // A null current command gives "none" instead of being dereferenced.
  if (command == nullptr) return "none";
  // Probes report their item's name so siblings can be told apart; any other command reports its
  // keyword, e.g. "state_declaration" for the state itself.
  if (auto* probe = dynamic_cast<const cProbeCommand*>(command)) return probe->Name();
  return command->Keyword();
}

// Builds probe markup: the items text becomes attributes of its single item, children are nested
// inside, and a non-empty filter becomes a result attribute; Probe("name=\"a\"", "", "win") gives
// <probe result="win"><item name="a"/></probe>.
std::string Probe(const std::string& items, const std::string& children = "", const std::string& filter = "") {
  const std::string result = filter.empty() ? "" : " result=\"" + filter + "\"";
  return "<probe" + result + "><item " + items + "/>" + children + "</probe>";
}

class ScenarioCommandTest : public testing::Test {
 protected:
  // A location whose state "s" holds the commands; "s" is current.
  cLocationForm* Build(const std::string& name, const std::string& commands) {
    // The scene holds only "door"; the scenario wraps the commands in the state "s".
    fixture.AddScene(name, "<object name=\"door\" tooltip=\"true\"/>");
    fixture.AddScenario(name, "<state name=\"s\">" + commands + "</state>");
    return Rebuild(name);
  }
  // Another location from the same documents, with "s" current.
  cLocationForm* Rebuild(const std::string& name) {
    cLocationForm* location = fixture.Build(name);
    // Selecting the state and then making it the current command puts the first pass at the top of
    // the tree.
    location->SetState("s");
    location->SetCurrentCommand(location->GetCurrentState());
    return location;
  }
  // One scenario run from the location's current command, as the location's update does.
  static std::vector<std::string> Pass(cLocationForm* location) {
    // The log is static and shared by every location, so it is cleared first and the return holds
    // only this pass's starts.
    cProbeCommand::Log().clear();
    // RunScenario returns the command the next pass resumes at; it becomes current here.
    location->SetCurrentCommand(RunScenario(location->GetCurrentCommand()));
    return cProbeCommand::Log();
  }
  // Builds the saved form of one tree node: the keyword as WriteString writes it, then one flag
  // byte, 1 only on the current node.
  static std::string Keyword(const std::string& keyword, uint8_t flag) {
    cMemoryStream bytes;
    WriteString(bytes, keyword);
    bytes.Write(&flag, 1);
    // Rewinds after writing so ReadAll returns every byte from the keyword on.
    bytes.Seek(0, cStream::kBegin);
    const std::vector<uint8_t> all = bytes.ReadAll();
    return std::string(all.begin(), all.end());
  }

  cScenarioFixture fixture;
};

// One expected pass: the probe starts in log order, then the NameOf of the command current
// afterwards.
struct cPass {
  std::vector<std::string> starts;
  std::string resumesAt;
};

// name labels the case in failure traces; passes run in order on one location.
struct cInterpreterCase {
  const char* name;
  std::string commands;
  std::vector<cPass> passes;
};

}  // namespace

TEST_F(ScenarioCommandTest, PassesTakeTheFirstApplicableChildAndResumeAtWhatWaits) {
  const std::vector<cInterpreterCase> cases = {
      {"two children not taken: the pass gives the current state, and the next pass tries both again",
       Probe("name=\"a\" status=\"2\"") + Probe("name=\"b\" status=\"2\""),
       {{{"a start", "b start"}, "state_declaration"}, {{"a start", "b start"}, "state_declaration"}}},
      {"a first child that finishes at once without children ends every pass",
       Probe("name=\"a\"") + Probe("name=\"b\""),
       {{{"a start"}, "state_declaration"}, {{"a start"}, "state_declaration"}}},
      {"a child that ends the pass keeps its siblings out", Probe("name=\"a\" status=\"3\"") + Probe("name=\"b\""),
       {{{"a start"}, "state_declaration"}}},
      {"a waiting command is resumed alone; its children follow in the pass it finishes",
       Probe("name=\"a\" waits=\"2\"", Probe("name=\"b\"")) + Probe("name=\"c\""),
       {{{"a start"}, "a"}, {{}, "a"}, {{"b start"}, "state_declaration"}, {{"a start"}, "a"}}},
      {"a waiting grandchild becomes the resume point",
       Probe("name=\"a\"", Probe("name=\"b\" waits=\"1\"", Probe("name=\"c\""))),
       {{{"a start", "b start"}, "b"}, {{"c start"}, "state_declaration"}}},
      {"a result filter is an exact match: no prefix, no longer text",
       Probe("name=\"a\" result=\"win\"", Probe("name=\"prefix\"", "", "wi") + Probe("name=\"longer\"", "", "win ") +
                                              Probe("name=\"none\"") + Probe("name=\"exact\"", "", "win")),
       {{{"a start", "exact start"}, "state_declaration"}}},
      {"done with no matching child is not taken, so the next sibling runs",
       Probe("name=\"a\" result=\"x\"", Probe("name=\"y\"", "", "y")) + Probe("name=\"b\""),
       {{{"a start", "b start"}, "state_declaration"}}},
  };
  // Each case gets its own location name, so the documents added for earlier cases are not reused.
  for (size_t index = 0; index < cases.size(); ++index) {
    const cInterpreterCase& scenario = cases[index];
    SCOPED_TRACE(scenario.name);
    cLocationForm* location = Build("loc" + std::to_string(index), scenario.commands);
    // The passes share one location, so a waiting command carries over: with waits="2", "a" starts
    // and resumes in pass 1, resumes with no starts in pass 2, and its child "b" starts in pass 3.
    for (size_t pass = 0; pass < scenario.passes.size(); ++pass) {
      SCOPED_TRACE("pass " + std::to_string(pass + 1));
      EXPECT_EQ(Pass(location), scenario.passes[pass].starts);
      EXPECT_EQ(NameOf(location->GetCurrentCommand()), scenario.passes[pass].resumesAt);
    }
  }
}

// The tree of "s": a { b (not taken), c (waits for ever) }; after one pass c is current, the second
// child of the first child.
TEST_F(ScenarioCommandTest, SaveWritesPreOrderWithTheCurrentFlagAndRestoreMakesThatNodeCurrentAgain) {
  const std::string commands =
      Probe("name=\"a\"", Probe("name=\"b\" status=\"2\"") + Probe("name=\"c\" waits=\"-1\""));
  cLocationForm* saved = Build("loc", commands);
  // "a" starts, "b" starts but is not taken, and "c" starts and waits, so "c" is where the next
  // pass resumes.
  EXPECT_EQ(Pass(saved), (std::vector<std::string>{"a start", "b start", "c start"}));
  ASSERT_EQ(NameOf(saved->GetCurrentCommand()), "c");

  LocationRecord record;
  saved->WriteScenario(record);
  EXPECT_EQ(record.stateName, "s");
  record.scenario.Seek(0, cStream::kBegin);
  const std::vector<uint8_t> bytes = record.scenario.ReadAll();
  // Pre-order gives the state, "a", "b", "c"; only "c", the current command, carries flag 1.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            Keyword("state_declaration", 0) + Keyword("probe", 0) + Keyword("probe", 0) + Keyword("probe", 1));

  // Rebuild makes new command objects from the same documents, so restore finds the current node
  // by its place in the tree, not by pointer, as the inequality below checks.
  cLocationForm* restored = Rebuild("loc");
  ASSERT_TRUE(restored->ReadScenario(record));
  EXPECT_EQ(restored->GetStateName(), "s");
  EXPECT_EQ(NameOf(restored->GetCurrentCommand()), "c");
  EXPECT_NE(restored->GetCurrentCommand(), saved->GetCurrentCommand());
  // The restored command starts again on the next pass.
  EXPECT_EQ(Pass(restored), std::vector<std::string>{"c start"});
  EXPECT_EQ(NameOf(restored->GetCurrentCommand()), "c");
}

TEST_F(ScenarioCommandTest, RestoreFailsOnBytesThatDoNotFitTheTree) {
  // The bytes of the tree built below: the state, "a", then "b" as the current node.
  const std::string tree = Keyword("state_declaration", 0) + Keyword("probe", 0) + Keyword("probe", 1);
  // 1000 bytes announced, 3 there.
  const std::string countBeyondTheStream("\xE8\x03\x00\x00" "sta", 7);
  struct cCase {
    const char* name;
    std::string bytes;
    const char* logged;
  };
  // Only the first case must log "Damaged"; find of an empty string succeeds on any text, so the
  // other cases check the failed restore alone. "No flag byte" keeps the state keyword's 4-byte
  // prefix and 17 characters but cuts its flag.
  const std::vector<cCase> cases = {
      {"a keyword count beyond the bytes left", countBeyondTheStream, "Damaged"},
      {"no flag byte", tree.substr(0, 4 + 17), ""},
      {"the stream ends before the tree does", Keyword("state_declaration", 0) + Keyword("probe", 0), ""},
      {"another command at a place of the tree",
       Keyword("state_declaration", 0) + Keyword("probe", 0) + Keyword("show", 1), ""},
      {"nothing at all", "", ""},
  };
  // Built once; each case rebuilds a fresh location from the same documents.
  Build("loc", Probe("name=\"a\"", Probe("name=\"b\"")));
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    cLocationForm* location = Rebuild("loc");
    cDebugCapture capture;
    cMemoryStream stream = MemoryStreamOf(entry.bytes);
    // Rewinds so Restore reads from the first byte.
    stream.Seek(0, cStream::kBegin);
    EXPECT_FALSE(location->GetCurrentState()->Restore(stream));
    EXPECT_NE(capture.Text().find(entry.logged), std::string::npos) << capture.Text();
  }
  // The same tree's own bytes restore.
  cLocationForm* location = Rebuild("loc");
  cMemoryStream stream = MemoryStreamOf(tree);
  stream.Seek(0, cStream::kBegin);
  EXPECT_TRUE(location->GetCurrentState()->Restore(stream));
  // "b" carries flag 1 in these bytes, so it becomes current.
  EXPECT_EQ(NameOf(location->GetCurrentCommand()), "b");
}

// A state name that has gone from the scenario leaves no current state: the record keeps that
// name and no bytes, and reading it back fails, so the location starts afresh. A location whose
// start-up set no state has none either: its record has an empty name, which reads back as no
// state, so the location keeps what it did.
TEST_F(ScenarioCommandTest, ALocationWithoutCurrentStateSavesWhyItHasNone) {
  // "gone" names no state, so there is no current state and GetStateName is empty, yet
  // WriteScenario records "gone" over "old" and empties the old bytes.
  cLocationForm* location = Build("loc", Probe("name=\"a\""));
  location->SetState("gone");
  EXPECT_EQ(location->GetCurrentState(), nullptr);
  EXPECT_EQ(location->GetStateName(), "");
  LocationRecord record;
  record.stateName = "old";
  record.scenario.Write("xyz", 3);
  location->WriteScenario(record);
  EXPECT_EQ(record.stateName, "gone");
  EXPECT_EQ(record.scenario.Size(), 0u);
  // A record naming a state that is not there does not read back.
  EXPECT_FALSE(Rebuild("loc")->ReadScenario(record));

  // Built without SetState, so the scenario's start-up set no state.
  cLocationForm* stateless = fixture.Build("loc");
  ASSERT_EQ(stateless->GetCurrentState(), nullptr) << "the scenario has no start-up";
  stateless->WriteScenario(record);
  EXPECT_EQ(record.stateName, "");
  EXPECT_EQ(record.scenario.Size(), 0u);
  cLocationForm* again = fixture.Build("loc");
  // An empty state name with no bytes reads back as success and leaves both state and command
  // null.
  EXPECT_TRUE(again->ReadScenario(record));
  EXPECT_EQ(again->GetCurrentState(), nullptr);
  EXPECT_EQ(again->GetCurrentCommand(), nullptr);
}

TEST_F(ScenarioCommandTest, ResetStartedClearsTheWholeTree) {
  // "a" waits for ever over its child "b", which also waits for ever; "c" follows.
  cLocationForm* location =
      Build("loc", Probe("name=\"a\" waits=\"-1\"", Probe("name=\"b\" waits=\"-1\"")) + Probe("name=\"c\""));
  cScenarioCommand* state = location->GetCurrentState();
  cScenarioCommand* a = state->GetChildren()[0].get();
  cScenarioCommand* b = a->GetChildren()[0].get();
  // From the state, "a" starts and waits, so the pass stops at "a" and neither "b" nor "c" runs.
  EXPECT_EQ(RunScenario(state), a);
  // Running "b" directly starts it, and it returns itself because it waits.
  EXPECT_EQ(RunScenario(b), b);
  EXPECT_TRUE(a->IsStarted());
  EXPECT_TRUE(b->IsStarted());
  // After the reset the state runs from the top: "a" starts again and waits before its child, so
  // only "a start" is logged.
  ResetStarted(state);
  EXPECT_FALSE(a->IsStarted());
  EXPECT_FALSE(b->IsStarted());
  cProbeCommand::Log().clear();
  EXPECT_EQ(RunScenario(state), a);
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"a start"});
}
