#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CheckboxFixtures.h"
#include "source/impl/cGameRadio.h"

namespace {

// Three radios side by side under one parent, with a plain object among them.
class RadioTest : public cToggleTest {
 protected:
  RadioTest() {
    a = MakeToggle<cGameRadio>("a", 0, group);
    new cGameObject("plain", group);
    b = MakeToggle<cGameRadio>("b", 2, group);
    c = MakeToggle<cGameRadio>("c", 4, group);
  }
  void Click(float x) {
    PointOver(x);
    PressLeft();
    ReleaseLeft();
  }
  std::vector<bool> States() const { return {a->IsChecked(), b->IsChecked(), c->IsChecked()}; }

  cGameObject* group = new cGameObject("group", scene->GetRoot());
  cGameRadio* a;
  cGameRadio* b;
  cGameRadio* c;
};

}  // namespace

// Each sibling that changes fires its own "on_click" before the radio that was checked.
TEST_F(RadioTest, CheckingOneUnchecksItsSiblings) {
  a->SetString("checked", "true");
  clicks.clear();
  Click(2);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(group->FindChild("plain")->GetString("radio"), "false") << "every other child is told";

  clicks.clear();
  c->SetString("radio", "1");
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(clicks, (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(c->GetString("checked"), "true") << "both names reach the same state";
  EXPECT_STREQ(c->TypeName(), "radio");
}

TEST_F(RadioTest, ACheckedRadioIgnoresClicks) {
  b->SetChecked(true);
  clicks.clear();
  Click(2);
  EXPECT_TRUE(b->IsChecked());
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(b->IsPressed()) << "no press starts";
  b->SetChecked(false);
  EXPECT_EQ(clicks, (std::vector<std::string>{"b"})) << "unchecking in code still works";
}

// A sibling's handler that deletes a radio further on ends the walk over the siblings.
TEST_F(RadioTest, AHandlerThatChangesTheSiblingsEndsTheWalk) {
  a->SetChecked(true);
  b->SetChecked(false);
  a->SetEventHandler("on_click", MakeCall([this](cGameObject*) {
                       delete b;
                       b = nullptr;
                     }));
  c->SetChecked(true);
  EXPECT_FALSE(a->IsChecked());
  EXPECT_TRUE(c->IsChecked());
  EXPECT_EQ(group->FindChild("b"), nullptr);
}
