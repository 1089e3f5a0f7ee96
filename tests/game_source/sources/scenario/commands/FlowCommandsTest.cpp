/*
 * Exercises the scenario's flow commands (delay, state, location, game) and the collection of hint
 * targets through chains of states and child locations. Each Build adds a scene and scenario under
 * a new name, builds the location, makes the first named state current and points the current
 * command at that state. Pass clears the probe log, runs one scenario pass and stores the command
 * RunScenario stopped at, so a second Pass resumes where the first ended.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sources/cLocationForm.h"
#include "sources/scenario/cStateDeclaration.h"
#include "sources/scenario/commands/cDelay.h"
#include "sources/scenario/commands/cGame.h"
#include "sources/scenario/commands/cLocation.h"
#include "sources/scenario/commands/cSubLocation.h"
#include "support/DebugCapture.h"
#include "support/ScenarioFixtures.h"
#include "support/cTestPanel.h"

namespace {

constexpr const char* kScene = R"(<object name="door" tooltip="true"/><object name="window" tooltip="true"/>)";

std::string Item(const std::string& name) { return "<item name=\"" + name + "\"/>"; }

// The filter goes into the probe's result attribute; under a game, the probe filtered with "win"
// runs on that outcome while one without a filter does not. A probe logs its name followed by "
// start" when it runs.
std::string Probe(const std::string& name, const std::string& filter = "") {
  return "<probe result=\"" + filter + "\">" + Item(name) + "</probe>";
}

// Keeps only the kinds, in order, so one comparison checks both the number of targets and their
// sort order.
std::vector<int32_t> Kinds(const std::vector<HintTarget>& targets) {
  std::vector<int32_t> kinds;
  for (const HintTarget& target : targets) kinds.push_back(target.kind);
  return kinds;
}

class FlowCommandsTest : public testing::Test {
 protected:
  ~FlowCommandsTest() override {
    // The location command sets these globals in a test below; resetting them here keeps that
    // request out of later tests.
    locationChangePending = false;
    pendingLocationName.clear();
  }
  // A location of the scene whose states are given; the first named state is current.
  cLocationForm* Build(const std::string& states, const std::string& current = "s") {
    // Each call gets its own name (room0, room1, …), so scenes and scenarios added to the shared
    // fixture do not collide.
    const std::string name = "room" + std::to_string(mBuilt++);
    fixture.AddScene(name, kScene);
    fixture.AddScenario(name, states);
    cLocationForm* location = fixture.Build(name);
    location->SetState(current);
    // Starting at the state itself makes the next Pass run the state's children from the first
    // one.
    location->SetCurrentCommand(location->GetCurrentState());
    return location;
  }
  // A child location "zoom" of the scene, with the states given.
  void AddZoom(const std::string& states) {
    fixture.AddScene("zoom", kScene);
    fixture.AddScenario("zoom", states);
  }
  static void Pass(cLocationForm* location) {
    cProbeCommand::Log().clear();
    location->SetCurrentCommand(RunScenario(location->GetCurrentCommand()));
  }
  static cScenarioCommand* First(cLocationForm* location) {
    return location->GetCurrentState()->GetChildren().front().get();
  }

  cScenarioFixture fixture;
  cTestPanel panel;

 private:
  int mBuilt = 0;
};

}  // namespace

TEST_F(FlowCommandsTest, DelayTakesClickOrANumberFromItsLastItem) {
  struct cCase {
    const char* items;
    bool click;
    float seconds;
  };
  // The last item decides click or not, and a number is read from its leading digits, so "3s"
  // gives 3; "Click" and "abc" give neither. A click item after a number keeps that number, so the
  // last case waits for a click with 2 seconds.
  const cCase cases[] = {
      {"", false, 0},
      {R"(<item name="2.5"/>)", false, 2.5f},
      {R"(<item name="click"/>)", true, 0},
      {R"(<item name="Click"/>)", false, 0},
      {R"(<item name="abc"/>)", false, 0},
      {R"(<item name="3s"/>)", false, 3},
      {R"(<item name="-1"/>)", false, -1},
      {R"(<item name="click"/><item name="2"/>)", false, 2},
      {R"(<item name="2"/><item name="click"/>)", true, 2},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.items);
    auto* delay = dynamic_cast<cDelay*>(First(Build(std::string("<state name=\"s\"><delay>") + entry.items +
                                                    "</delay></state>")));
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->IsWaitingForClick(), entry.click);
    EXPECT_EQ(delay->GetSeconds(), entry.seconds);
  }
}

// Neither a zero nor a negative time waits for time: both wait for the location to be idle.
TEST_F(FlowCommandsTest, DelayWithoutATimeWaitsUntilTheLocationIsIdle) {
  // Empty, non-numeric and negative items all leave no positive time to wait.
  for (const char* item : {"", R"(<item name="abc"/>)", R"(<item name="-2"/>)"}) {
    SCOPED_TRACE(item);
    cLocationForm* location = Build(std::string("<state name=\"s\"><delay>") + item + "</delay>" + "</state>");
    location->StartFade(location->FindChild("door"), false);
    Pass(location);
    EXPECT_EQ(location->GetCurrentCommand(), First(location)) << "waits while the fade runs";
    // One whole fade length ends the fade, so the next pass gets past the delay to the end of the
    // state, leaving the state as the current command.
    location->StepFades(cLocationFade::kLength);
    Pass(location);
    EXPECT_EQ(location->GetCurrentCommand(), location->GetCurrentState());
  }
}

TEST_F(FlowCommandsTest, StateEndsThePassAndTheScenarioGoesOnInTheNamedState) {
  // State "s" holds a state command naming "t"; that command's own child probe and the probe after
  // it must not run in the first pass.
  cLocationForm* location = Build(R"(<state name="s"><state name="t">)" + Probe("never") + "</state>" + Probe("after") +
                                  R"(</state><state name="t">)" + Probe("in t") + "</state>");
  Pass(location);
  EXPECT_TRUE(cProbeCommand::Log().empty()) << "children of state and later siblings do not run";
  EXPECT_EQ(location->GetStateName(), "t");
  EXPECT_EQ(location->GetCurrentCommand(), location->GetCurrentState());
  Pass(location);
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"in t start"});
}

TEST_F(FlowCommandsTest, StateNamingAMissingStateLogsAnErrorAndStopsTheScenario) {
  cDebugCapture capture;
  cLocationForm* location = Build(R"(<state name="s"><state name="nowhere"/></state>)");
  Pass(location);
  EXPECT_NE(capture.Text().find("Location '" + location->GetName() + "' error. State 'nowhere' not found."),
            std::string::npos)
      << capture.Text();
  // With both pointers null, no later pass runs anything.
  EXPECT_EQ(location->GetCurrentState(), nullptr);
  EXPECT_EQ(location->GetCurrentCommand(), nullptr);
}

TEST_F(FlowCommandsTest, LocationRecordsTheLastItemsNameAsTheRequestAndEndsThePass) {
  cLocationForm* location =
      Build("<state name=\"s\"><location>" + Item("location3") + Item("location2") + Probe("never") + "</location>" +
            Probe("after") + "</state>");
  // Of the two items, only the last one's name becomes the target.
  ASSERT_EQ(dynamic_cast<cLocation*>(First(location))->GetTarget(), "location2");
  Pass(location);
  EXPECT_TRUE(locationChangePending);
  EXPECT_EQ(pendingLocationName, "location2");
  EXPECT_TRUE(cProbeCommand::Log().empty());
}

TEST_F(FlowCommandsTest, GameWithAnUnregisteredNameWinsAtOnce) {
  cDebugCapture capture;
  cLocationForm* location = Build("<state name=\"s\"><game>" + Item("no_such_game") + "</game>" + "</state>");
  auto* game = dynamic_cast<cGame*>(First(location));
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetMiniGame(), nullptr);
  EXPECT_NE(capture.Text().find("no_such_game"), std::string::npos) << capture.Text();
  // A second location, whose game holds a probe for the win outcome and one without a filter.
  location = Build("<state name=\"s\"><game>" + Item("no_such_game") + Probe("won", "win") + Probe("closed") +
                   "</game></state>");
  Pass(location);
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"won start"});
}

// A chain of states is followed once per state; the current state and a state being visited stop
// it, and a missing state writes the error line and ends the chain.
TEST_F(FlowCommandsTest, StateHintsFollowTheChainUntilItComesBack) {
  cDebugCapture capture;
  cLocationForm* location = Build(R"(<state name="s"><state name="t"/></state><state name="t"><state name="u"/></state>
      <state name="u"><state name="t"/><state name="s"/><state name="gone"/></state>)");
  std::vector<HintTarget> targets;
  location->CollectHintTargets("", targets, 0);
  // s -> t -> u, whose three commands add theirs without going on.
  EXPECT_EQ(Kinds(targets), (std::vector<int32_t>{6, 6, 6, 6, 6}));
  EXPECT_NE(capture.Text().find("State 'gone' not found."), std::string::npos) << capture.Text();
  // Every visiting mark is cleared once collecting ends, so a later collection can follow the
  // chain again.
  for (const auto& [name, state] : location->GetStates()) EXPECT_FALSE(state->IsVisiting()) << name;
}

TEST_F(FlowCommandsTest, HintTargetsOfAnObjectKeepOneKindAndAllTargetsAreSortedByKind) {
  AddZoom(R"(<state name="z"><state name="z"/></state>)");
  // Under one click: a state command for "window", and a game and a sub-location for "door".
  cLocationForm* location = Build(R"(<state name="s"><click><state result="window" name="s"/>
      <game result="door"><item name="no_such_game"/></game>
      <sublocation result="door"><item name="zoom"/></sublocation></click></state>)");
  cLocationForm* zoom = location->GetChildLocation("zoom");
  std::vector<HintTarget> targets;
  location->CollectHintTargets("door", targets, 3);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].kind, 3);
  // The door's game and sub-location come down to a single kind-3 target, which names the child
  // location rather than the door.
  EXPECT_EQ(targets[0].object, "zoom");

  // A full pass hints the close-up only while its own scenario has something to hint.
  targets.clear();
  location->CollectHintTargets("", targets, 0);
  // Before "zoom" has a current state, only the game (kind 5, on door) and the state command (kind
  // 6) appear, in ascending kind.
  EXPECT_EQ(Kinds(targets), (std::vector<int32_t>{5, 6}));
  EXPECT_EQ(targets[0].object, "door");
  // Making "z" current gives the child location a state command to hint, so its kind-3 target now
  // leads the sorted list.
  zoom->SetState("z");
  zoom->SetCurrentCommand(zoom->GetCurrentState());
  targets.clear();
  location->CollectHintTargets("", targets, 0);
  EXPECT_EQ(Kinds(targets), (std::vector<int32_t>{3, 5, 6}));
}
