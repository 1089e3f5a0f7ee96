/*
 * Tests drive a cGameFocusGroup under the scene root through a fixture that builds children with
 * Child or MakeRow and configures the group through string properties such as "loop", "vertical",
 * "focus", "max_dist" and "free_control". Each test then moves the focus by direct calls, held
 * keys, mouse movement or a spatial direction, and reads back the focused child's name and the
 * state each child's model last played. Table-driven tests empty the group, or replace it, and
 * clear the models between cases, so that each case starts from the same row layout.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "ControlFixtures.h"
#include "platform/input/KeyCodes.h"
#include "source/impl/cGameFocusGroup.h"

namespace {

// A focus group at the origin; each child is placed by its centre and carries a model that
// shows the state last played on it.
class FocusGroupTest : public cControlTest {
 protected:
  // Tests may swap in a new group, so the destructor deletes whichever group is current when the
  // test ends.
  ~FocusGroupTest() override { delete group; }

  // Gives each child a fresh counting model and an "on_click" handler that appends the child's
  // name to clicks, so tests can see both the played states and the clicks.
  cGameObject* Child(const std::string& name, float x = 0, float y = 0) {
    auto* child = new cGameObject(name, group);
    Place(child, x, y);
    // deque::emplace_back never moves the existing elements, so the model pointers already handed
    // to earlier children stay valid.
    child->SetModel(&models.emplace_back());
    child->SetEventHandler("on_click", MakeCall([this](cGameObject* sender) { clicks.push_back(sender->GetName()); }));
    return child;
  }
  // Children a, b, c, d in a row; c never takes the focus.
  void MakeRow() {
    // Each x is 20 times the number of children already present, so a, b, c and d sit at 0, 20, 40
    // and 60; this holds only if the group starts empty, which is why every case clears it first.
    for (const char* name : {"a", "b", "c", "d"}) Child(name, 20.0f * static_cast<float>(group->GetChildren().size()));
    group->FindChild("c")->SetString("not_focused", "true");
  }
  // Yields "none" instead of dereferencing null, so expectations can compare names even when no
  // child has the focus.
  std::string Focused() const { return group->GetFocused() != nullptr ? group->GetFocused()->GetName() : "none"; }
  std::string State(const std::string& child) const { return group->FindChild(child)->GetModel()->GetCurrentName(); }

  cGameFocusGroup* group = new cGameFocusGroup("group", scene->GetRoot());
  // Holds models in creation order since the last clear, so after MakeRow models[1] belongs to b.
  std::deque<cCountingModel> models;
  // Names of the children whose "on_click" fired, in firing order.
  std::vector<std::string> clicks;
};

}  // namespace

TEST_F(FocusGroupTest, NextAndPreviousSkipChildrenThatCannotTakeTheFocus) {
  struct Case {
    const char* name;
    bool loop;
    const char* from;
    bool next;
    const char* expected;
    // Name of a child to disable before moving; the empty default means none.
    const char* disabled = "";
  };
  const Case cases[] = {
      {"next", false, "a", true, "b"},
      {"next skips not_focused", false, "b", true, "d"},
      {"next skips a disabled child", false, "a", true, "d", "b"},
      {"next at the end stays", false, "d", true, "d"},
      {"next at the end loops", true, "d", true, "a"},
      {"previous skips not_focused", false, "d", false, "b"},
      {"previous at the start stays", false, "a", false, "a"},
      {"previous at the start loops", true, "a", false, "d"},
      {"next from nothing takes the first", false, "", true, "a"},
      {"previous from nothing takes the last", false, "", false, "d"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MakeRow();
    group->SetString("loop", test.loop ? "true" : "false");
    // An empty "from" leaves nothing focused; these cases expect FocusNext to take the first child
    // and FocusPrevious the last.
    group->SetString("focus", test.from);
    if (*test.disabled != '\0') group->FindChild(test.disabled)->SetEnabled(false);
    test.next ? group->FocusNext() : group->FocusPrevious();
    EXPECT_EQ(Focused(), test.expected);
    while (!group->GetChildren().empty()) delete group->GetChildren().back();
    models.clear();
  }
}

// Without free control the previous and next keys (left and right, or up and down when
// vertical) and mouse movement their way, once the repeat delay has run out, move the focus.
TEST_F(FocusGroupTest, KeysAndMouseMovementStepThroughTheChildren) {
  struct Case {
    const char* name;
    bool vertical;
    // A key of 0 means no key is pressed, and the case relies on the mouse movement alone.
    uint8_t key;
    float dx, dy;
    // Seconds the group is updated before the input; 0.1 lets the repeat delay run out, while 0
    // keeps the mouse move from acting.
    float waited;
    const char* expected;
  };
  const Case cases[] = {
      {"left", false, DIK_LEFT, 0, 0, 0, "a"},
      {"right", false, DIK_RIGHT, 0, 0, 0, "d"},
      {"up is not a key of a row", false, DIK_UP, 0, 0, 0, "b"},
      {"up when vertical", true, DIK_UP, 0, 0, 0, "a"},
      {"down when vertical", true, DIK_DOWN, 0, 0, 0, "d"},
      {"left is not a key of a column", true, DIK_LEFT, 0, 0, 0, "b"},
      {"mouse to the right after the delay", false, 0, 4, 1, 0.1f, "d"},
      {"mouse to the left after the delay", false, 0, -4, 1, 0.1f, "a"},
      {"mouse before the delay has run out", false, 0, 4, 0, 0, "b"},
      {"mouse down in a column", true, 0, 1, 4, 0.1f, "d"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    MakeRow();
    group->SetString("vertical", test.vertical ? "true" : "false");
    group->SetString("focus", "b");
    // This update has to come before the input, so that the wait counts towards the repeat delay.
    group->Update(test.waited);
    input.system->mouse->Move(static_cast<int32_t>(test.dx), static_cast<int32_t>(test.dy));
    if (test.key != 0) {
      HoldKeys({test.key});
    } else {
      Pass();
    }
    EXPECT_EQ(Focused(), test.expected);
    HoldKeys({});
    // The whole group is replaced rather than emptied, so the "vertical", "focus" and delay state
    // of one case cannot reach the next.
    delete group;
    models.clear();
    group = new cGameFocusGroup("group", scene->GetRoot());
  }
}

// Centres relative to the focused child at the origin; distances count the offset across the
// direction twice and must stay below max_dist.
TEST_F(FocusGroupTest, SpatialNavigationTakesTheNearestChildInTheDirection) {
  struct Candidate {
    const char* name;
    float x, y;
  };
  struct Case {
    const char* name;
    std::vector<Candidate> candidates;
    int direction;
    const char* expected;
    // Worked example of the distance: 40 right and 15 up gives sqrt(40² + (2·15)²) = 50, below the
    // default of 60; for "slanted", sqrt(20² + 10²) ≈ 22.4 beats the 30 of "straight".
    float maxDistance = 60;
  };
  const Case cases[] = {
      {"40 right and 15 up is about 50 away", {{"near", 40, 15}}, cGameFocusGroup::kRight, "near"},
      {"70 right is too far", {{"far", 70, 0}}, cGameFocusGroup::kRight, "none"},
      {"70 right within a larger max_dist", {{"far", 70, 0}}, cGameFocusGroup::kRight, "far", 100},
      {"only in its direction", {{"near", 40, 15}}, cGameFocusGroup::kUp, "none"},
      {"the nearer of two", {{"straight", 30, 0}, {"slanted", 20, 5}}, cGameFocusGroup::kRight, "slanted"},
      {"up", {{"above", 0, 30}, {"below", 0, -30}}, cGameFocusGroup::kUp, "above"},
      {"down", {{"above", 0, 30}, {"below", 0, -30}}, cGameFocusGroup::kDown, "below"},
      {"left", {{"west", -30, 0}, {"east", 30, 0}}, cGameFocusGroup::kLeft, "west"},
      {"a diagonal counts as vertical", {{"diagonal", 20, 20}}, cGameFocusGroup::kUp, "diagonal"},
      {"the earlier of two at one distance", {{"first", 30, 0}, {"second", 30, 0}}, cGameFocusGroup::kRight, "first"},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // "from" sits at the origin, so each candidate's position is its offset from the focused
    // child.
    cGameObject* from = Child("from");
    for (const Candidate& candidate : test.candidates) Child(candidate.name, candidate.x, candidate.y);
    // std::to_string writes the float in a form such as "60.000000", which the group reads back as
    // max_dist.
    group->SetString("max_dist", std::to_string(test.maxDistance));
    // SetFocus reports whether the child took the focus, and the test stops if "from" did not.
    ASSERT_TRUE(group->SetFocus(from));
    const bool found = std::string(test.expected) != "none";
    // FocusDirection returns whether the focus moved; when it returns false, the focus stays on
    // "from".
    EXPECT_EQ(group->FocusDirection(test.direction), found);
    EXPECT_EQ(Focused(), found ? test.expected : "from");
    while (!group->GetChildren().empty()) delete group->GetChildren().back();
    models.clear();
  }
}

// With free control, up and down fall back to left when nothing lies their way.
TEST_F(FocusGroupTest, FreeControlArrowsFallBackToLeft) {
  struct Case {
    const char* name;
    uint8_t key;
    const char* expected;
  };
  const Case cases[] = {
      {"up", DIK_UP, "west"},
      {"down", DIK_DOWN, "west"},
      {"left", DIK_LEFT, "west"},
      {"right has nothing", DIK_RIGHT, "middle"},
  };
  // Only the middle child at the origin and "west" 30 to its left exist, so right finds nothing
  // and keeps the focus.
  group->SetString("free_control", "true");
  cGameObject* middle = Child("middle");
  Child("west", -30, 0);
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // The focus is reset before each key because the previous case may have moved it to "west".
    group->SetFocus(middle);
    HoldKeys({test.key});
    EXPECT_EQ(Focused(), test.expected);
    // The keys are released between cases so the next HoldKeys is a fresh press.
    HoldKeys({});
  }
}

TEST_F(FocusGroupTest, AChildMarkedNotFocusedCannotTakeTheFocus) {
  MakeRow();
  cGameObject* b = group->FindChild("b");
  cGameObject* c = group->FindChild("c");
  ASSERT_TRUE(group->SetFocus(b));
  EXPECT_FALSE(group->SetFocus(c));
  EXPECT_EQ(Focused(), "b") << "the focus stays";

  // Marking the already focused child makes SetFocus on it fail and clear the focus, and that
  // child returns to "normal".
  b->SetString("not_focused", "true");
  EXPECT_FALSE(group->SetFocus(b));
  EXPECT_EQ(Focused(), "none") << "the focused child loses it";
  EXPECT_EQ(State("b"), "normal");
}

// The group hands the child, not itself, to "on_set_focus"; the child left plays "normal".
TEST_F(FocusGroupTest, FocusingPlaysTheStatesAndReportsTheChild) {
  MakeRow();
  std::vector<std::string> focused;
  group->SetEventHandler("on_set_focus", MakeCall([&](cGameObject* child) { focused.push_back(child->GetName()); }));
  // Setting "focus" reports "a" through "on_set_focus" before FocusNext reports "b".
  group->SetString("focus", "a");
  group->FocusNext();
  EXPECT_EQ(focused, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(State("a"), "normal");
  EXPECT_EQ(State("b"), "focused");

  // Disabling the group plays "normal" on its focused child, and enabling it again plays "focused"
  // again.
  group->SetEnabled(false);
  EXPECT_EQ(State("b"), "normal") << "a disabled group shows no focus";
  group->SetEnabled(true);
  EXPECT_EQ(State("b"), "focused");
}

TEST_F(FocusGroupTest, LoadingPlaysNormalAndFocusesTheNamedChild) {
  MakeRow();
  group->SetString("focus", "d");
  // d is first put in another state, so the test shows that OnLoaded replays the states.
  group->FindChild("d")->GetModel()->Play("other");
  group->OnLoaded();
  EXPECT_EQ(Focused(), "d");
  EXPECT_EQ(State("a"), "normal");
  EXPECT_EQ(State("d"), "focused");
}

// Enter clicks the focused child, which plays "pushed" until its animations end.
TEST_F(FocusGroupTest, TheActionKeyClicksTheFocusedChild) {
  MakeRow();
  group->SetString("focus", "b");
  HoldKeys({DIK_RETURN});
  EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
  EXPECT_EQ(State("b"), "pushed");
  group->Update(0.1f);
  EXPECT_EQ(State("b"), "pushed") << "still playing";
  // models[1] is b's model; once it stops playing, the next Update ends "pushed" and b shows
  // "focused" again.
  models[1].playing = false;
  group->Update(0.1f);
  EXPECT_EQ(State("b"), "focused");
  HoldKeys({});

  // The new handler disables b from inside its own click, and the group then drops the focus.
  group->FindChild("b")->SetEventHandler("on_click", MakeCall([](cGameObject* child) { child->SetEnabled(false); }));
  HoldKeys({DIK_RETURN});
  EXPECT_EQ(Focused(), "none") << "a child disabled by its click loses the focus";
}

// Nothing binds the group to its children's deletion, so a focused child that goes is noticed
// by the group itself.
TEST_F(FocusGroupTest, AFocusedChildThatIsDeletedLeavesNoFocus) {
  MakeRow();
  group->SetString("focus", "b");
  HoldKeys({DIK_RETURN});
  group->FindChild("b")->MarkForDelete();
  // The update removes the marked child, and the group clears its focus itself.
  group->Update(0.1f);
  EXPECT_EQ(group->FindChild("b"), nullptr);
  EXPECT_EQ(Focused(), "none");
  // With no focus left, FocusNext starts from the first child.
  group->FocusNext();
  EXPECT_EQ(Focused(), "a");
}
