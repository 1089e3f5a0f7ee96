/*
 * Covers the commands that show, hide, enable and disable objects, their fading forms, and the
 * "_but" forms that act on every other hoverable object. Build and BuildStates add a scene and
 * scenario under a new name and build the location; Run makes a state current and runs one pass
 * from it. Fading lists, in order, the objects whose fades are still running, and cDebugCapture
 * records the error lines the commands write. Fades are stepped by hand with StepFades, so alpha
 * can be checked part-way through.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sources/cLocationForm.h"
#include "support/DebugCapture.h"
#include "support/ScenarioFixtures.h"

namespace {

// a and b start shown, c hidden (all three hoverable); cup is a candidate, shade is ignored and
// hidden by its scene.
constexpr const char* kScene = R"(<object name="a" tooltip="true"/><object name="b" tooltip="true"/>
    <object name="c"/><object name="cup" ispy="true"/><object name="shade" ignore="true" visible="0"/>)";

std::string Items(const std::vector<std::string>& names) {
  std::string items;
  for (const std::string& name : names) items += "<item name=\"" + name + "\"/>";
  return items;
}

std::string Command(const std::string& keyword, const std::vector<std::string>& names) {
  return "<" + keyword + ">" + Items(names) + "</" + keyword + ">";
}

std::vector<std::string> Fading(const cLocationForm& location) {
  std::vector<std::string> names;
  for (const cLocationFade& fade : location.GetFades()) names.push_back(fade.object->GetName());
  return names;
}

// Searching again from one past each match also counts overlapping matches.
size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class VisibilityCommandsTest : public testing::Test {
 protected:
  // A new location of kScene whose state "s" holds the commands.
  cLocationForm* Build(const std::string& commands) { return BuildStates("<state name=\"s\">" + commands + "</state>"); }
  cLocationForm* BuildStates(const std::string& states) {
    const std::string name = "room" + std::to_string(mBuilt++);
    fixture.AddScene(name, kScene);
    fixture.AddScenario(name, states);
    return fixture.Build(name);
  }
  // Setting the state first means RunScenario starts at that state's first command.
  static void Run(cLocationForm* location, const std::string& state = "s") {
    location->SetState(state);
    location->SetCurrentCommand(RunScenario(location->GetCurrentState()));
  }

  cScenarioFixture fixture;

 private:
  int mBuilt = 0;
};

}  // namespace

TEST_F(VisibilityCommandsTest, NamedFormsActOnFoundObjectsAndLogEachNameNotFound) {
  struct cCase {
    const char* keyword;
    const char* source;
    const char* object;
    bool visible;
    bool enabled;
    std::vector<std::string> fading;
  };
  // Show and hide change only visibility, enable and disable only the enabled flag. Showfade makes
  // c visible at once and starts its fade; hidefade leaves a visible while its fade runs.
  const cCase cases[] = {
      {"show", "cShow", "c", true, false, {}},          {"hide", "cHide", "a", false, true, {}},
      {"enable", "cEnable", "c", false, true, {}},      {"disable", "cDisable", "a", true, false, {}},
      {"showfade", "cShowFade", "c", true, false, {"c"}}, {"hidefade", "cHideFade", "a", true, true, {"a"}},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.keyword);
    // The found object comes first and "missing" second, so each case must act on one object and
    // log exactly one error.
    cLocationForm* location = Build(Command(entry.keyword, {entry.object, "missing"}));
    cDebugCapture capture;
    Run(location);
    const cGameObject* object = location->FindChild(entry.object);
    EXPECT_EQ(object->IsVisible(), entry.visible);
    EXPECT_EQ(object->IsEnabled(), entry.enabled);
    EXPECT_EQ(Fading(*location), entry.fading);
    EXPECT_EQ(Count(capture.Text(), "not found"), 1u) << capture.Text();
    // The error line begins with the command's source path and "(" and ends with the location and
    // object names.
    const std::string line = std::string("sources\\scenario\\commands\\") + entry.source + "(";
    EXPECT_NE(capture.Text().find(line), std::string::npos) << capture.Text();
    EXPECT_NE(capture.Text().find("): Error: Location '" + location->GetName() + "' error. Object 'missing' not found\n"),
              std::string::npos)
        << capture.Text();
  }
}

TEST_F(VisibilityCommandsTest, ButFormsActOnEveryOtherHoverableObjectAndNeverLog) {
  struct cState {
    bool visible;
    bool enabled;
  };
  struct cCase {
    const char* keyword;
    // a, b, c, cup, shade afterwards.
    std::vector<cState> states;
    std::vector<std::string> fading;
  };
  // Starting flags of a, b, c, cup and shade: cup is visible but not enabled, shade hidden but
  // enabled.
  const std::vector<cState> before = {{true, true}, {true, true}, {false, false}, {true, false}, {false, true}};
  // With a and cup excluded, only b and c change: show_but and enable_but act on c, hide_but and
  // disable_but on b, because the other one already has that state. Hidefade_but starts a fade for
  // b alone and leaves every flag as it was.
  const std::vector<cCase> cases = {
      {"show_but", {{true, true}, {true, true}, {true, false}, {true, false}, {false, true}}, {}},
      {"hide_but", {{true, true}, {false, true}, {false, false}, {true, false}, {false, true}}, {}},
      {"enable_but", {{true, true}, {true, true}, {false, true}, {true, false}, {false, true}}, {}},
      {"disable_but", {{true, true}, {true, false}, {false, false}, {true, false}, {false, true}}, {}},
      {"showfade_but", {{true, true}, {true, true}, {true, false}, {true, false}, {false, true}}, {"c"}},
      {"hidefade_but", before, {"b"}},
  };
  const char* objects[] = {"a", "b", "c", "cup", "shade"};
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.keyword);
    // "missing" among the exclusions logs nothing, as the empty capture checks.
    cLocationForm* location = Build(Command(entry.keyword, {"a", "missing", "cup"}));
    cDebugCapture capture;
    Run(location);
    for (size_t index = 0; index < entry.states.size(); ++index) {
      SCOPED_TRACE(objects[index]);
      const cGameObject* object = location->FindChild(objects[index]);
      EXPECT_EQ(object->IsVisible(), entry.states[index].visible);
      EXPECT_EQ(object->IsEnabled(), entry.states[index].enabled);
    }
    EXPECT_EQ(Fading(*location), entry.fading);
    EXPECT_EQ(capture.Text(), "");
  }
}

TEST_F(VisibilityCommandsTest, ShowPutsTheAlphaBackAndShowButLeavesTheColour) {
  for (const char* name : {"show", "show_but"}) {
    SCOPED_TRACE(name);
    const std::string keyword = name;
    // Show names c itself, while show_but names b so that c is among the objects it acts on.
    cLocationForm* location = Build(Command(keyword, {keyword == "show" ? "c" : "b"}));
    cGameObject* c = location->FindChild("c");
    c->SetColor(0.5f, 0.25f, 1, 0.2f);
    RefreshTransforms(location);
    Run(location);
    EXPECT_TRUE(c->IsVisible());
    EXPECT_EQ(c->GetColor().r, 0.5f);
    EXPECT_EQ(c->GetColor().g, 0.25f);
    EXPECT_EQ(c->GetColor().b, 1.0f);
    // The colour's r, g and b stay as set; only show puts the alpha back to 1.
    EXPECT_EQ(c->GetColor().a, keyword == "show" ? 1.0f : 0.2f);
  }
}

// "s" fades a out, "t" asks b (already shown) to fade in, "u" fades c in.
TEST_F(VisibilityCommandsTest, FadesRunHalfASecondAsBusyAndStartByForgettingWhatWasTracked) {
  cLocationForm* location = BuildStates("<state name=\"s\">" + Command("hidefade", {"a"}) + "</state>" +
                                        "<state name=\"t\">" + Command("showfade", {"b"}) + "</state>" +
                                        "<state name=\"u\">" + Command("showfade", {"c"}) + "</state>");
  cGameObject* a = location->FindChild("a");
  cGameObject* c = location->FindChild("c");
  Run(location, "s");
  EXPECT_TRUE(location->IsBusy());
  EXPECT_TRUE(a->IsVisible());
  EXPECT_EQ(a->GetColor().a, 1.0f);
  location->StepFades(0.25f);
  // Alpha falls linearly over half a second: 0.25 seconds in, it is 1 − 0.25 / 0.5 = 0.5.
  EXPECT_FLOAT_EQ(a->GetColor().a, 0.5f);
  EXPECT_TRUE(a->IsVisible());
  EXPECT_TRUE(location->IsBusy());

  // No fade for b, and a's fade is no longer waited for, though it goes on.
  Run(location, "t");
  EXPECT_EQ(Fading(*location), std::vector<std::string>{"a"});
  EXPECT_FALSE(location->IsBusy());
  location->StepFades(0.25f);
  // The remaining 0.25 seconds end a's fade: a is hidden at alpha 0 and its entry is dropped.
  EXPECT_FALSE(a->IsVisible());
  EXPECT_EQ(a->GetColor().a, 0.0f);
  EXPECT_TRUE(location->GetFades().empty());

  Run(location, "u");
  // Showfade makes c visible at once with alpha 0; after 0.375 seconds alpha is 0.375 / 0.5 =
  // 0.75, and the last 0.125 seconds end the fade.
  EXPECT_TRUE(c->IsVisible());
  EXPECT_EQ(c->GetColor().a, 0.0f);
  EXPECT_TRUE(location->IsBusy());
  location->StepFades(0.375f);
  EXPECT_FLOAT_EQ(c->GetColor().a, 0.75f);
  EXPECT_TRUE(location->IsBusy());
  location->StepFades(0.125f);
  EXPECT_TRUE(c->IsVisible());
  EXPECT_EQ(c->GetColor().a, 1.0f);
  EXPECT_FALSE(location->IsBusy());
}

// A fade asked for while the other way's fade still runs on the object replaces it: the object
// ends as the newer command wants, after a whole fade of its own, and that fade is waited for.
// A fade asked for the way one already runs leaves that one going.
TEST_F(VisibilityCommandsTest, ANewerFadeReplacesTheOneStillRunningTheOtherWay) {
  struct cCase {
    const char* object;
    const char* first;
    const char* second;
    bool endsVisible;
  };
  const cCase cases[] = {{"a", "hidefade", "showfade", true}, {"c", "showfade", "hidefade", false}};
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.second);
    cLocationForm* location =
        BuildStates("<state name=\"s\">" + Command(entry.first, {entry.object}) + "</state>" +
                    "<state name=\"t\">" + Command(entry.second, {entry.object}) + "</state>");
    cGameObject* object = location->FindChild(entry.object);
    Run(location, "s");
    location->StepFades(0.25f);
    // Halfway through the first fade, t asks for the other way, which replaces it: still one entry
    // for the object, and busy again.
    Run(location, "t");
    EXPECT_EQ(Fading(*location), std::vector<std::string>{entry.object});
    EXPECT_TRUE(location->IsBusy());
    location->StepFades(0.25f);
    // The replacing fade started from its own beginning, so 0.25 seconds in its alpha is 0.5.
    EXPECT_FLOAT_EQ(object->GetColor().a, 0.5f);
    // The same way again lets the running fade go on.
    Run(location, "t");
    EXPECT_EQ(Fading(*location), std::vector<std::string>{entry.object});
    EXPECT_FLOAT_EQ(object->GetColor().a, 0.5f);
    // The last 0.25 seconds finish the replacing fade, which ran 0.5 seconds in all, leaving the
    // object as the second command asked.
    location->StepFades(0.25f);
    EXPECT_TRUE(location->GetFades().empty());
    EXPECT_EQ(object->IsVisible(), entry.endsVisible);
    EXPECT_EQ(object->GetColor().a, entry.endsVisible ? 1.0f : 0.0f);
  }
}

TEST_F(VisibilityCommandsTest, ParentPathsInAChildLocationReachTheParentsObjects) {
  cLocationForm* room = Build("");
  fixture.AddScene("zoom", "<object name=\"a\" tooltip=\"true\"/>");
  // "parent.a" reaches the room's a from inside the child location, while the bare "a" stays in
  // zoom's own scene.
  fixture.AddScenario("zoom", "<state name=\"s\">" + Command("hide", {"parent.a", "a"}) + "</state>");
  cLocationForm* zoom = room->GetChildLocation("zoom");
  cDebugCapture capture;
  Run(zoom);
  EXPECT_FALSE(room->FindChild("a")->IsVisible());
  EXPECT_FALSE(zoom->FindChild("a")->IsVisible());
  // Only the named objects change: the room's b is untouched and nothing is logged.
  EXPECT_TRUE(room->FindChild("b")->IsVisible());
  EXPECT_EQ(capture.Text(), "");
}
