/*
 * Tests for cLocationForm built from scene, scenario and text XML that a cScenarioFixture holds.
 * They cover how scene objects are sorted into object, hover and ispy lists, how states load and
 * are looked up, how dotted object paths resolve across parent and child locations, what start-up
 * resets, how missing or broken documents are reported, and a top-level build deferred to
 * FinishTopLevelBuild. Each test first adds documents to the fixture and then builds. Tests that
 * point globals such as currentProgress at locals reset them before the locals go out of scope.
 * Three helpers turn objects and probe commands into name vectors, so EXPECT_EQ compares both the
 * names and their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sources/cGameProgress.h"
#include "sources/cLocationForm.h"
#include "sources/scenario/cStateDeclaration.h"
#include "support/DebugCapture.h"
#include "support/ScenarioFixtures.h"

namespace {

// Keeps the objects' order, so a comparison with an expected vector also checks the order the form
// stored them in.
std::vector<std::string> Names(const std::vector<cGameObject*>& objects) {
  std::vector<std::string> names;
  for (const cGameObject* object : objects) names.push_back(object->GetName());
  return names;
}

// The name is pasted in without escaping, so it must not contain a double quote.
std::string ProbeNamed(const std::string& name) { return "<probe><item name=\"" + name + "\"/></probe>"; }

// Every child of the command must be a cProbeCommand, because the static_cast does not check the
// type.
std::vector<std::string> ProbeNames(const cScenarioCommand* command) {
  std::vector<std::string> names;
  for (const auto& child : command->GetChildren()) names.push_back(static_cast<const cProbeCommand&>(*child).Name());
  return names;
}

class LocationFormTest : public testing::Test {
 protected:
  // gtest makes a new test object for each TEST_F, so every test starts with an empty fixture.
  cScenarioFixture fixture;
};

}  // namespace

TEST_F(LocationFormTest, DirectChildrenAreClassifiedByTheirProperties) {
  fixture.AddScene("room", R"(
    <object name="plain"/>
    <object name="shown" tooltip="true"/>
    <object name="capital" ispy="True"/>
    <object name="one" ispy="1"/>
    <object name="cup" ispy="true"/>
    <object name="coin_1" ispy="true"/>
    <object name="coin_2" ispy="true" tooltip="true"><object name="inner" ispy="true"/></object>
    <object name="ignored" ignore="true" visible="0"/>
    <object name="back" background="true" just_close="1" tooltip="true"/>)");
  fixture.AddScenario("room", "");
  fixture.AddTexts("room", {{"cup", "Cup"}, {"coin_1", "Coin"}, {"coin_2", "Coin"}});
  cLocationForm* room = fixture.Build("room");

  EXPECT_EQ(Names(room->GetObjects()),
            (std::vector<std::string>{"plain", "shown", "capital", "one", "cup", "coin_1", "coin_2", "ignored", "back"}));
  // Only the exact lowercase "true" makes an ispy object: "capital" (True) and "one" (1) stay
  // hover objects. The three ispy objects and "ignored" are left out, and "back" stays in although
  // it is the background.
  EXPECT_EQ(Names(room->GetHoverObjects()), (std::vector<std::string>{"plain", "shown", "capital", "one", "back"}));
  // Candidates are grouped by their text in order of first appearance: "cup" alone, and coin_1
  // with coin_2 because both read "Coin". "inner" is not counted because it is not a direct child
  // of the scene.
  ASSERT_EQ(room->GetIspyCandidates().size(), 2u);
  EXPECT_EQ(room->GetIspyCandidates()[0].text, u"Cup");
  EXPECT_EQ(Names(room->GetIspyCandidates()[0].objects), std::vector<std::string>{"cup"});
  EXPECT_EQ(room->GetIspyCandidates()[1].text, u"Coin");
  EXPECT_EQ(Names(room->GetIspyCandidates()[1].objects), (std::vector<std::string>{"coin_1", "coin_2"}));
  EXPECT_EQ(room->GetBackground(), room->FindChild("back"));
  EXPECT_TRUE(room->IsJustClose());

  struct cExpected {
    const char* name;
    bool visible;
    bool enabled;
  };
  // Tooltip objects are shown and enabled, ispy objects are shown but disabled, and plain ones are
  // hidden and disabled. "ignored" stays enabled although visible="0" hides it.
  const cExpected expected[] = {{"plain", false, false},  {"shown", true, true},   {"capital", false, false},
                                {"one", false, false},    {"cup", true, false},    {"coin_1", true, false},
                                {"coin_2", true, false},  {"ignored", false, true}, {"back", true, true}};
  for (const cExpected& entry : expected) {
    // Puts the row's name into any failure message from the loop body.
    SCOPED_TRACE(entry.name);
    const cGameObject* object = room->FindChild(entry.name);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->IsVisible(), entry.visible);
    EXPECT_EQ(object->IsEnabled(), entry.enabled);
  }
}

TEST_F(LocationFormTest, StatesLoadWithTheLaterOfOneNameAndUnknownKeywordsSkippedWithTheirSubtree) {
  fixture.AddScene("room", "<object name=\"door\"/>");
  // The first "s" holds probe "first". The second "s" wraps "inside" in an unknown <bogus> and
  // contains <Show/> (wrong case) and a nested <state_declaration/>. The top-level <other/> is
  // also not a state.
  fixture.AddScenario("room", "<state name=\"s\">" + ProbeNamed("first") + "</state>" +
                                  "<state name=\"s\"><bogus>" + ProbeNamed("inside") + "</bogus>" +
                                  ProbeNamed("second") + "<Show/><state_declaration/>" + ProbeNamed("third") +
                                  "</state><other/>");
  cDebugCapture capture;
  cLocationForm* room = fixture.Build("room");

  ASSERT_EQ(room->GetStates().size(), 2u);
  // The map holds two entries, and one of them is under the empty name.
  EXPECT_EQ(room->GetStates().count(""), 1u);
  cScenarioCommand* state = room->GetState("s");
  ASSERT_NE(state, nullptr);
  EXPECT_STREQ(state->Keyword(), "state_declaration");
  // "first" is absent because the later "s" replaced it. "inside" is absent because a skipped
  // keyword takes its whole subtree with it.
  EXPECT_EQ(ProbeNames(state), (std::vector<std::string>{"second", "third"}));
  for (const char* keyword : {"bogus", "Show", "state_declaration"}) {
    EXPECT_NE(capture.Text().find(std::string("Warning: Location 'room': unknown scenario command '") + keyword +
                                  "' skipped"),
              std::string::npos)
        << keyword;
  }
  // Unknown keywords only produce warnings, so no line in the log may contain "Error".
  EXPECT_EQ(capture.Text().find("Error"), std::string::npos) << capture.Text();
}

TEST_F(LocationFormTest, StatesAreFoundAndSetByExactName) {
  fixture.AddScene("room", "<object name=\"door\"/>");
  fixture.AddScenario("room", "<state name=\"main\"/><state name=\"other\"/>");
  cLocationForm* room = fixture.Build("room");
  // With no state set yet, the empty name finds nothing.
  EXPECT_EQ(room->GetState(""), nullptr);

  room->SetState("main");
  EXPECT_EQ(room->GetStateName(), "main");
  // Once a state is set, the empty name returns the current state.
  EXPECT_EQ(room->GetState(""), room->GetState("main"));
  EXPECT_NE(room->GetState("other"), room->GetState("main"));

  cDebugCapture capture;
  EXPECT_EQ(room->GetState("Main"), nullptr);
  // The expected log text includes the source tag and line number exactly, so the whole line must
  // match.
  EXPECT_NE(capture.Text().find("sources\\cLocationForm(296): Error: Location 'room' error. State 'Main' not found.\n"),
            std::string::npos)
      << capture.Text();
  // Setting a state whose name matches in no case clears both the current state and its name.
  room->SetState("Main");
  EXPECT_EQ(room->GetCurrentState(), nullptr);
  EXPECT_EQ(room->GetStateName(), "");
}

TEST_F(LocationFormTest, ObjectPathsResolveComponentByComponentWithParentForTheParentLocation) {
  fixture.AddScene("room", R"(<object name="a"><object name="b"/></object><object name="c"/>)");
  fixture.AddScenario("room", "");
  fixture.AddScene("zoom", R"(<object name="z"/>)");
  fixture.AddScenario("zoom", "");
  cLocationForm* room = fixture.Build("room");
  // The close-up is created on the first request and the same object is returned afterwards, so
  // the room keeps one child location.
  cLocationForm* zoom = room->GetChildLocation("zoom");
  EXPECT_EQ(room->GetChildLocation("zoom"), zoom);
  EXPECT_EQ(room->GetChildLocations().size(), 1u);
  EXPECT_EQ(zoom->GetParent(), room);
  EXPECT_EQ(zoom->GetParentLocation(), room);

  cGameObject* a = room->FindChild("a");
  struct cCase {
    cLocationForm* from;
    const char* path;
    cGameObject* found;
  };
  // Paths are split on dots and resolved one step at a time among direct children. "b" fails at
  // the top level, and a trailing dot fails. "parent" leads to the parent location only when a
  // component follows it, so "parent.z" fails because z lives in the close-up.
  const cCase cases[] = {
      {room, "a", a},
      {room, "a.b", a->FindChild("b")},
      {room, "b", nullptr},
      {room, "a.missing", nullptr},
      {room, "missing.b", nullptr},
      {room, "parent", nullptr},
      {room, "a.", nullptr},
      {zoom, "z", zoom->FindChild("z")},
      {zoom, "parent.c", room->FindChild("c")},
      {zoom, "parent.a.b", a->FindChild("b")},
      {zoom, "parent.z", nullptr},
      {zoom, "parent.missing", nullptr},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.path);
    EXPECT_EQ(entry.from->FindObject(entry.path), entry.found);
  }
}

// Start-up puts the objects back as the scene classifies them, runs "startup" (whose waiting
// command becomes the current command, while the location still has no state), clears every
// started flag and starts the child locations up as well.
TEST_F(LocationFormTest, StartupResetsTheObjectsRunsStartupAndClearsTheStartedFlags) {
  fixture.AddScene("room", R"(<object name="door" tooltip="true"/><object name="key"/><object name="cup" ispy="true"/>)");
  fixture.AddScenario("room", R"(<state name="startup"><probe><item name="wait" waits="-1"/></probe></state>
                                 <state name="main"><probe><item name="m" waits="-1"/></probe></state>)");
  fixture.AddScene("zoom", R"(<object name="z" tooltip="true"/>)");
  fixture.AddScenario("zoom", R"(<state name="startup"><probe><item name="zoom"/></probe></state>)");
  // Every field gets a non-default value so the reset done by start-up can be seen.
  cGameProgress progress;
  // This global points at a local, so it is cleared again at the end of the test.
  currentProgress = &progress;
  progress.musicTrack = "track01";
  progress.hintCharge = 0.25f;
  progress.aims["aim"] = 1;
  progress.inventory.push_back({"key", 1});
  progress.panelVisible = true;

  cLocationForm* room = fixture.Build("room");
  // Building the room already runs "startup" once.
  EXPECT_EQ(cProbeCommand::Log(), std::vector<std::string>{"wait start"});
  EXPECT_EQ(room->GetCurrentState(), nullptr) << "the start-up set no state";
  ASSERT_NE(room->GetCurrentCommand(), nullptr);
  EXPECT_EQ(static_cast<const cProbeCommand*>(room->GetCurrentCommand())->Name(), "wait");
  EXPECT_FALSE(room->GetCurrentCommand()->IsStarted());
  EXPECT_EQ(progress.currentLocation, "room");
  EXPECT_EQ(progress.musicTrack, "");
  // Start-up refills the hint charge to 1.
  EXPECT_EQ(progress.hintCharge, 1.0f);
  EXPECT_TRUE(progress.aims.empty());
  EXPECT_TRUE(progress.inventory.empty());
  EXPECT_FALSE(progress.panelVisible);

  cLocationForm* zoom = room->GetChildLocation("zoom");
  cGameObject* door = room->FindChild("door");
  cGameObject* key = room->FindChild("key");
  cGameObject* cup = room->FindChild("cup");
  // Each object is moved away from what the scene gives it: door hidden and half transparent, key
  // shown and enabled, cup enabled and hidden.
  door->SetVisible(false);
  door->SetColor(1, 1, 1, 0.5f);
  key->SetVisible(true);
  key->SetEnabled(true);
  cup->SetEnabled(true);
  cup->SetVisible(false);
  room->SetState("main");
  // Running the "main" state marks its command as started, so the test can check that start-up
  // clears that flag.
  room->SetCurrentCommand(RunScenario(room->GetCurrentState()));
  ASSERT_TRUE(room->GetCurrentCommand()->IsStarted());

  // The log is emptied so only this run's entries count. "zoom start" shows the child location's
  // start-up running too.
  cProbeCommand::Log().clear();
  room->RunStartup();
  EXPECT_EQ(cProbeCommand::Log(), (std::vector<std::string>{"wait start", "zoom start"}));
  EXPECT_TRUE(door->IsVisible() && door->IsEnabled());
  EXPECT_EQ(door->GetColor().a, 1.0f);
  EXPECT_FALSE(key->IsVisible() || key->IsEnabled());
  EXPECT_TRUE(cup->IsVisible());
  EXPECT_FALSE(cup->IsEnabled());
  EXPECT_FALSE(room->GetState("main")->GetChildren()[0]->IsStarted());
  EXPECT_TRUE(zoom->FindChild("z")->IsVisible());
  currentProgress = nullptr;
}

TEST_F(LocationFormTest, MissingOrBrokenDocumentsGiveAnErrorLineAndAnEmptyLocation) {
  fixture.AddScene("no_scenario", "<object name=\"door\" tooltip=\"true\"/>");
  fixture.AddScene("broken", "<object name=\"door\" tooltip=\"true\"/>");
  // The <show> tag is never closed, so the XML fails to parse.
  fixture.AddDocument("broken", "<scenario><state name=\"startup\"><show></state></scenario>");
  fixture.AddScenario("no_scene", "<state name=\"startup\"/>");
  struct cCase {
    const char* name;
    const char* logged;
    bool hasScene;
  };
  const cCase cases[] = {
      {"no_scenario", "Error: Document no_scenario not found as xml", true},
      {"broken", "Error: The document broken does not parse: line 1", true},
      {"no_scene", "Error: Location 'no_scene' has no scene: it stays empty", false},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Both pending-change globals are set first, so the test can show that every build clears
    // them.
    locationChangePending = true;
    pendingLocationName = "elsewhere";
    cDebugCapture capture;
    cLocationForm* location = fixture.Build(entry.name);
    EXPECT_NE(capture.Text().find(entry.logged), std::string::npos) << capture.Text();
    EXPECT_EQ(location->HasScene(), entry.hasScene);
    EXPECT_TRUE(location->GetStates().empty());
    // With a scene, the form gets the one "door" child; without a scene it has no children.
    EXPECT_EQ(location->GetChildren().size(), entry.hasScene ? 1u : 0u);
    EXPECT_EQ(topLocation.load(), location);
    EXPECT_EQ(locationToOpen.load(), location);
    EXPECT_FALSE(locationChangePending.load());
    EXPECT_EQ(pendingLocationName, "");
  }
}

// A top-level location built for the loader leaves the record, the globals and the start-up run to
// FinishTopLevelBuild; afterwards it belongs to the player current then, and to no one else once
// another player is current.
TEST_F(LocationFormTest, ABuildFinishedOnAttachBelongsToThePlayerCurrentThen) {
  fixture.AddScene("room", R"(<object name="door" tooltip="true"/><object name="key" tooltip="true"/>)");
  fixture.AddScenario("room", R"(<state name="startup"><hide><item name="key"/></hide></state>)");
  cGameProgress ann;
  ann.SetName(u"ann");
  cGameProgress bob;
  bob.SetName(u"bob");
  currentProgress = &ann;
  // Cleared so the check after FinishTopLevelBuild proves that this call set it.
  topLocation = nullptr;

  // Built on the stack with kFinishOnAttach, so the constructor leaves start-up and registration
  // undone.
  cLocationForm room(nullptr, "room", cLocationForm::kFinishOnAttach);
  EXPECT_EQ(topLocation.load(), nullptr);
  EXPECT_TRUE(room.FindChild("key")->IsVisible()) << "no start-up run yet";
  EXPECT_TRUE(ann.currentLocation.empty());
  EXPECT_FALSE(room.IsRecordCurrent());

  room.FinishTopLevelBuild();
  EXPECT_EQ(topLocation.load(), &room);
  EXPECT_EQ(locationToOpen.load(), &room);
  EXPECT_FALSE(room.FindChild("key")->IsVisible());
  EXPECT_EQ(ann.currentLocation, "room");
  EXPECT_TRUE(room.IsRecordCurrent());
  // The check compares the current player with the player recorded when the build was finished, so
  // switching to bob, or to no player, makes it false.
  currentProgress = &bob;
  EXPECT_FALSE(room.IsRecordCurrent()) << "another player's record";
  currentProgress = nullptr;
  EXPECT_FALSE(room.IsRecordCurrent());
}
