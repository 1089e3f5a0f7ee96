/*
 * Checks cGameSlider against a fixed layout. MakeSlider builds the slider and its track and knob
 * children through string attributes, and OnLoaded finds the parts. The value is clamped to min
 * and max, placed as a fraction of the travel along the track and reported through on_change. It
 * can also be set by dragging with cControlTest's pointer helpers, during which the slider sits on
 * the scene's modal stack. Each table test makes and deletes one slider per row.
 */
#include <gtest/gtest.h>

#include <string>

#include "ControlFixtures.h"
#include "source/impl/cGameSlider.h"
#include "support/DebugCapture.h"

namespace {

// A box from the origin to (width, height) in the z = 0 plane.
cAABB Box(float width, float height) {
  cAABB box;
  box.SetFromPoints({0, 0, 0}, {width, height, 0});
  return box;
}

// Which parts a slider is built with.
struct Parts {
  // The defaults give a full slider; the rows that pass Parts fill its three fields in order.
  bool tracker = true;
  bool knob = true;
  float knobSize = 10;
};

// A slider at the origin with a track of 100 x 10 (10 x 100 when vertical) and a knob of
// 10 x 10 at the track's start: the knob travels 95 units from (10, 10).
class SliderTest : public cControlTest {
 protected:
  cGameSlider* MakeSlider(bool vertical, int min, int max, Parts parts = {}) {
    auto* slider = new cGameSlider("slider", scene->GetRoot());
    slider->SetString("vertical", vertical ? "true" : "false");
    slider->SetString("min", std::to_string(min));
    slider->SetString("max", std::to_string(max));
    slider->SetLocalBox(Box(50, 10));
    if (parts.tracker) {
      auto* tracker = new cGameObject("track", slider);
      // The parts are told apart by their "object" attribute: tracker for the track, button for
      // the knob.
      tracker->SetString("object", "tracker");
      tracker->SetLocalBox(vertical ? Box(10, 100) : Box(100, 10));
    }
    if (parts.knob) {
      knob = new cGameObject("knob", slider);
      knob->SetString("object", "button");
      knob->SetLocalBox(Box(parts.knobSize, parts.knobSize));
    }
    RefreshTransforms(slider);
    // changes counts on_change calls; tests zero it before the step they measure.
    slider->SetEventHandler("on_change", MakeCall([this](cGameObject*) { ++changes; }));
    return slider;
  }
  // Grabs the knob where it starts, moves the value off the start, and drags the pointer to
  // (x, y).
  void Drag(cGameSlider* slider, float x, float y) {
    // Pointing at (5, 5), over the knob at the track's start, grabs it on the pass. SetCur then
    // moves the value to max / 2 + 1, which is 51 for a range of 0 to 100, so dragging back to the
    // start still counts as a change.
    PointAt(5, 5);
    Pass();
    slider->SetCur(slider->GetMax() / 2 + 1);
    changes = 0;
    PressLeft();
    PointAt(x, y);
    Pass();
  }
  // _41 and _42 are the x and y translations of the knob's local matrix.
  float KnobX() const { return knob->GetLocalMatrix()._41; }
  float KnobY() const { return knob->GetLocalMatrix()._42; }

  cGameObject* knob = nullptr;
  int changes = 0;
};

}  // namespace

TEST_F(SliderTest, SetCurClampsAndPlacesTheKnobAlongTheTrack) {
  struct Case {
    const char* name;
    bool vertical;
    int min, max, value, cur;
    float knobX, knobY;
  };
  // The knob sits at the travel times the value's fraction of the range: 15 in 10 to 20 is half,
  // so 95 * 0.5 = 47.5. Vertical sliders move the knob along negative y.
  const Case cases[] = {
      {"above the range", false, 0, 100, 150, 100, 95, 0},
      {"below the range", false, 0, 100, -5, 0, 0, 0},
      {"middle", false, 0, 100, 50, 50, 47.5f, 0},
      {"offset range", false, 10, 20, 15, 15, 47.5f, 0},
      {"vertical runs down", true, 0, 100, 100, 100, 0, -95},
      {"empty range stays at the start", false, 5, 5, 7, 5, 0, 0},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cGameSlider* slider = MakeSlider(test.vertical, test.min, test.max);
    slider->OnLoaded();
    // Zeroed so the check below counts the SetCur alone.
    changes = 0;
    slider->SetCur(test.value);
    EXPECT_EQ(slider->GetCur(), test.cur);
    EXPECT_EQ(slider->GetString("cur"), std::to_string(test.cur));
    EXPECT_FLOAT_EQ(KnobX(), test.knobX);
    EXPECT_FLOAT_EQ(KnobY(), test.knobY);
    EXPECT_EQ(changes, 1);
    delete slider;
  }
}

// Scene attributes come before the parts are known: the value is kept and reported, and the
// knob moves at the next change.
TEST_F(SliderTest, AValueSetBeforeLoadingMovesTheKnobOnlyAtTheNextChange) {
  cGameSlider* slider = MakeSlider(false, 0, 100);
  changes = 0;
  // Before OnLoaded the value is clamped and reported, but the knob is not placed. Raising max to
  // 200 then places it at 100 / 200 of the travel, which is 47.5.
  slider->SetString("cur", "150");
  EXPECT_EQ(slider->GetCur(), 100);
  EXPECT_EQ(changes, 1);
  slider->OnLoaded();
  EXPECT_EQ(KnobX(), 0);
  slider->SetString("max", "200");
  EXPECT_EQ(KnobX(), 47.5f);
}

TEST_F(SliderTest, MissingPartsAreLoggedAndStoodInFor) {
  struct Case {
    const char* name;
    bool tracker, knob;
    const char* log;
    float originX, extentX, extentY;
  };
  const Case cases[] = {
      {"both", true, true, "", 10, 95, 5},
      {"no tracker: the slider's own box", false, true,
       "cGameSlider: Tracker object not found, check the model\n", 10, 45, 5},
      {"no knob: the track's box", true, false, "cGameSlider: Button object not found, check the model\n", 100,
       50, 5},
      {"neither", false, false,
       "cGameSlider: Tracker object not found, check the model\n"
       "cGameSlider: Button object not found, check the model\n",
       50, 25, 5},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cGameSlider* slider = MakeSlider(false, 0, 100, {test.tracker, test.knob});
    // Made after MakeSlider, so only OnLoaded's lines are captured.
    cDebugCapture debug;
    slider->OnLoaded();
    EXPECT_EQ(debug.Text(), test.log);
    EXPECT_EQ(slider->GetTrackOrigin().x, test.originX);
    EXPECT_EQ(slider->GetTrackOrigin().y, 10);
    EXPECT_EQ(slider->GetTrackExtent().x, test.extentX);
    EXPECT_EQ(slider->GetTrackExtent().y, test.extentY);
    delete slider;
  }
}

// A vertical slider reaches its maximum at the top of the travel whatever the range.
TEST_F(SliderTest, DraggingTheKnobSetsTheValueAlongTheTravel) {
  struct Case {
    const char* name;
    bool vertical;
    int min, max;
    float x, y;
    int cur;
    // Only the last row sets it: a knob of 200 on a track of 100 leaves no travel, and the value
    // ends at the minimum.
    float knobSize = 10;
  };
  // The value is the pointer's distance from 10 over the 95 units of travel, scaled to the range.
  // For example, 57.5 gives 47.5 / 95 = 0.5, so 50; for 0 to 10, y = 19.5 gives 0.1, so 1.
  const Case cases[] = {
      {"start", false, 0, 100, 10, 5, 0},
      {"end", false, 0, 100, 105, 5, 100},
      {"past the end", false, 0, 100, 300, 5, 100},
      {"before the start", false, 0, 100, -40, 5, 0},
      {"middle", false, 0, 100, 57.5f, 5, 50},
      {"vertical top", true, 0, 100, 5, 105, 100},
      {"vertical origin", true, 0, 100, 5, 10, 0},
      {"vertical middle", true, 0, 100, 5, 57.5f, 50},
      {"vertical small range, top", true, 0, 10, 5, 105, 10},
      {"vertical small range, middle", true, 0, 10, 5, 57.5f, 5},
      {"vertical small range, a tenth up", true, 0, 10, 5, 19.5f, 1},
      {"no travel: a knob twice the track", false, 0, 100, 60, 5, 0, 200},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    cGameSlider* slider = MakeSlider(test.vertical, test.min, test.max, {true, true, test.knobSize});
    slider->OnLoaded();
    Drag(slider, test.x, test.y);
    EXPECT_EQ(slider->GetCur(), test.cur);
    // At least one change, since Drag set the value to max / 2 + 1, which no row's result equals.
    EXPECT_GE(changes, 1);
    delete slider;
    // Released after the slider is gone, so the next row starts with the button up.
    ReleaseLeft();
  }
}

// Grabbing puts the slider on the modal stack; letting go away from the knob takes it off.
TEST_F(SliderTest, AGrabbedSliderHoldsTheModalStack) {
  cGameSlider* slider = MakeSlider(false, 0, 100);
  slider->OnLoaded();
  // Hovering over the knob grabs it, with no button pressed.
  PointAt(5, 5);
  Pass();
  EXPECT_TRUE(slider->IsGrabbed());
  EXPECT_EQ(scene->GetModalTop(), slider);
  PressLeft();
  PointAt(300, 300);
  Pass();
  EXPECT_TRUE(slider->IsGrabbed()) << "held, the knob stays grabbed off the track";
  ReleaseLeft();
  EXPECT_FALSE(slider->IsGrabbed());
  EXPECT_EQ(scene->GetModalTop(), nullptr);
}

TEST_F(SliderTest, AnOnChangeHandlerThatSetsTheValueDoesNotRecurse) {
  cGameSlider* slider = MakeSlider(false, 0, 100);
  slider->OnLoaded();
  slider->SetEventHandler("on_change", MakeCall([&](cGameObject*) {
                            ++changes;
                            // Setting the value from inside on_change takes effect without raising
                            // on_change again: one call, value 30, knob at 95 * 0.3.
                            slider->SetString("cur", "30");
                          }));
  slider->SetCur(80);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(slider->GetCur(), 30);
  EXPECT_FLOAT_EQ(KnobX(), 95 * 0.3f);
}

// Loading makes "fill" current and stopped; each value shows as its fraction of "fill".
TEST_F(SliderTest, TheValueShowsAsTheFractionOfTheFillAnimation) {
  cGameSlider* slider = MakeSlider(false, 0, 100);
  cGameObject* bar = new cGameObject("bar", slider);
  cCountingModel model;
  // A length of 2 makes a value of 25 out of 100 show at time 0.25 * 2 = 0.5.
  model.length = 2;
  bar->SetModel(&model);
  slider->OnLoaded();
  EXPECT_EQ(model.current, "fill");
  EXPECT_FALSE(model.playing);
  slider->SetCur(25);
  EXPECT_EQ(model.time, 0.5f);
  // The model is a local, so bar lets go of it before it goes out of scope.
  bar->SetModel(nullptr);
}

TEST_F(SliderTest, AKnobDeletedAfterLoadingIsLeftAlone) {
  cGameSlider* slider = MakeSlider(false, 0, 100);
  slider->OnLoaded();
  // Deleting the knob clears the slider's pointer to it. Setting the value and hovering at the
  // knob's old place then neither move nor grab anything.
  delete knob;
  EXPECT_EQ(slider->GetKnob(), nullptr);
  slider->SetCur(50);
  PointAt(5, 5);
  Pass();
  EXPECT_EQ(slider->GetCur(), 50);
  EXPECT_FALSE(slider->IsGrabbed());
}
