/*
 * Drives the check box through a hit test on a unit box and a scripted left button. It checks
 * which atlas cell each state picks, when a press and a release toggle the box and fire
 * "on_click", and what the "checked" property does. The pointer is moved and a pass is run before
 * the button moves, so each control sees where the pointer is first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CheckboxFixtures.h"
#include "source/impl/cGameCheckbox.h"

namespace {

using CheckboxTest = cToggleTest;

}  // namespace

// Disabled wins over pressed, pressed over over.
TEST_F(CheckboxTest, SkinShowsOneAtlasCellPerState) {
  struct Case {
    const char* name;
    bool checked, over, pressed, enabled;
    float u, v;
  };
  // The cells run across a 4 by 2 atlas in quarters of u and halves of v: unchecked normal, over
  // and pressed, then checked normal at u 0.75, then checked over and pressed wrapping to v 0.5,
  // then the two disabled cells.
  const Case cases[] = {
      {"normal", false, false, false, true, 0, 0},
      {"over", false, true, false, true, 0.25f, 0},
      {"pressed", false, true, true, true, 0.5f, 0},
      {"disabled while pressed", false, true, true, false, 0.5f, 0.5f},
      {"checked normal", true, false, false, true, 0.75f, 0},
      {"checked over", true, true, false, true, 0, 0.5f},
      {"checked pressed", true, true, true, true, 0.25f, 0.5f},
      {"checked disabled", true, false, false, false, 0.75f, 0.5f},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    auto* box = MakeToggle<cGameCheckbox>("box", 0);
    box->SetChecked(test.checked);
    // This pass lets the box see the pointer before any press, so "over" is set when the button
    // goes down.
    test.over ? PointOver(0) : PointAway();
    Pass();
    if (test.pressed) PressLeft();
    // Disabling after the press shows that the disabled cell wins over the pressed one.
    box->SetEnabled(test.enabled);
    EXPECT_EQ(Cell(box).x, test.u);
    EXPECT_EQ(Cell(box).y, test.v);
    delete box;
    // The box is deleted before the button is let go, and the release still runs so the next case
    // starts with no press latched.
    if (test.pressed) ReleaseLeft();
  }
}

// Leaving the box cancels the press, so only a press and a release over it toggle.
TEST_F(CheckboxTest, PressAndReleaseOverTheBoxToggle) {
  struct Case {
    const char* name;
    bool overAtPress, overAtRelease, leavesBetween, toggles;
  };
  const Case cases[] = {
      {"click", true, true, false, true},
      {"press, move off, release", true, false, false, false},
      {"press, move off and back, release", true, true, true, false},
      {"press elsewhere, release over", false, true, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    clicks.clear();
    auto* box = MakeToggle<cGameCheckbox>("box", 0);
    test.overAtPress ? PointOver(0) : PointAway();
    PressLeft();
    // The extra pass lets the box see the pointer leave, which cancels the press even though the
    // pointer is back for the release.
    if (test.leavesBetween) {
      PointAway();
      Pass();
    }
    test.overAtRelease ? PointOver(0) : PointAway();
    ReleaseLeft();
    EXPECT_EQ(box->IsChecked(), test.toggles);
    EXPECT_EQ(clicks.size(), test.toggles ? 1u : 0u);
    EXPECT_FALSE(box->IsPressed());
    delete box;
  }
}

// The press has ended when the new state is skinned: the box shows "over", not "pressed".
TEST_F(CheckboxTest, AClickLeavesTheOverCellOfTheNewState) {
  auto* box = MakeToggle<cGameCheckbox>("box", 0);
  PointOver(0);
  PressLeft();
  ReleaseLeft();
  ASSERT_TRUE(box->IsChecked());
  EXPECT_EQ(Cell(box).x, 0);
  // The box is now checked, and the pointer is still over it, so the cell is (0, 0.5), checked
  // over.
  EXPECT_EQ(Cell(box).y, 0.5f);
}

TEST_F(CheckboxTest, TheCheckedPropertyFiresOnlyOnAChange) {
  auto* box = MakeToggle<cGameCheckbox>("box", 0);
  box->SetString("checked", "false");
  EXPECT_TRUE(clicks.empty());
  box->SetString("checked", "true");
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(box->GetString("checked"), "true");
  // "1" reads as checked, which the box already is, so no second click fires.
  box->SetString("checked", "1");
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(Cell(box).x, 0.75f) << "re-skinned";
  EXPECT_STREQ(box->TypeName(), "checkbox");
  EXPECT_TRUE(box->Properties().Has("model")) << "the mesh model's properties";
}

TEST_F(CheckboxTest, TheFactoryMakesEachValueControl) {
  for (const char* kind : {"checkbox", "radio", "slider", "focus_group"}) {
    SCOPED_TRACE(kind);
    // With no parent, the test owns the object and frees it.
    std::unique_ptr<cGameObject> made(scene->GetFactory().CreateObject(kind, "made", nullptr));
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->TypeName(), kind);
  }
}
