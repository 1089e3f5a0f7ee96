#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/windows/cModalWindow.h"
#include "support/cHeadlessGame.h"

namespace {

// Window "a" (no animations) has its button at (200, 200); window "b" is the demo's
// "test_window" (appears and disappears over 0.25 s) with its button at the centre.
class ModalWindowGlTest : public testing::Test {
 protected:
  void SetUp() override {
    game.AddSceneResource("window_a", "<button name=\"button_a\" model=\"buttons.ok\" "
                                      "local=\"1 0 0 0 1 0 0 0 1 200 200 0\"/>");
    a = new cModalWindow("a", game.Scene().GetDefaultCamera());
    ASSERT_TRUE(a->LoadScene("window_a"));
    b = new cModalWindow("b", game.Scene().GetDefaultCamera());
    ASSERT_TRUE(b->LoadScene("test_window"));
    a->SetCallback("button_a", "on_click", MakeDelegate(this, &ModalWindowGlTest::Clicked));
    b->SetCallback("panel/probe", "on_click", MakeDelegate(this, &ModalWindowGlTest::Clicked));
  }
  void Clicked(cGameObject* sender) { clicks.push_back(sender->GetName()); }
  // Clicks both buttons; the names of those that took the click.
  std::vector<std::string> ClickBoth() {
    clicks.clear();
    game.Click(200, 200);
    game.Click(512, 384);
    return clicks;
  }
  void OpenAndWait(cGameWindow* window) {
    window->Open();
    game.RunUntil([&] { return window->GetState() == cGameWindow::kWorking; }, 1);
  }
  const std::vector<cGameObject*>& Stack() { return game.Scene().GetModalStack(); }

  cHeadlessGame game;
  cModalWindow* a = nullptr;
  cModalWindow* b = nullptr;
  std::vector<std::string> clicks;
};

}  // namespace

TEST_F(ModalWindowGlTest, TopModalWindowAloneTakesClicksAndClosingItGivesInputBackAtOnce) {
  OpenAndWait(a);
  EXPECT_EQ(ClickBoth(), std::vector<std::string>{"button_a"});
  OpenAndWait(b);
  EXPECT_EQ(Stack(), (std::vector<cGameObject*>{a, b}));
  EXPECT_EQ(ClickBoth(), std::vector<std::string>{"probe"});

  b->Close();
  EXPECT_EQ(Stack(), std::vector<cGameObject*>{a});
  clicks.clear();
  game.Click(200, 200);
  EXPECT_EQ(b->GetState(), cGameWindow::kDisappear) << "the click came while b disappears";
  EXPECT_EQ(clicks, std::vector<std::string>{"button_a"});
}

TEST_F(ModalWindowGlTest, StackHoldsEachWindowOnceAndLosesClosedAndDeletedOnes) {
  a->Open();
  b->Open();
  a->Open();
  EXPECT_EQ(Stack(), (std::vector<cGameObject*>{b, a})) << "re-opening moves a to the top";

  b->Close();
  EXPECT_EQ(Stack(), std::vector<cGameObject*>{a}) << "closing below the top leaves the top";
  b->Open();
  delete b;
  b = nullptr;
  EXPECT_EQ(Stack(), std::vector<cGameObject*>{a});
  EXPECT_EQ(game.Scene().GetTopModal(), a);
}

// While the top modal window appears nothing takes clicks, yet the camera still prepares input:
// the pick ray follows the mouse.
TEST_F(ModalWindowGlTest, NothingTakesInputWhileTheTopModalWindowAppears) {
  OpenAndWait(a);
  b->Open();
  EXPECT_TRUE(ClickBoth().empty());
  EXPECT_EQ(b->GetState(), cGameWindow::kAppear);
  game.MoveMouse(300, 500);
  game.Frame();
  EXPECT_NEAR(game.Scene().GetPickRay().origin.x, 300, 0.01f);
  EXPECT_NEAR(game.Scene().GetPickRay().origin.y, 500, 0.01f);
}
