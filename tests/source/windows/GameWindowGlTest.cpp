#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cGameWindow.h"
#include "support/cHeadlessGame.h"

namespace {

// A window that notes each OnClosed with the state and visibility it sees.
class cClosingProbe : public cGameWindow {
 public:
  using cGameWindow::cGameWindow;
  void OnClosed() override {
    closedStates.push_back(GetState());
    closedVisible.push_back(IsVisible());
  }
  std::vector<int32_t> closedStates;
  std::vector<bool> closedVisible;
};

// The demo's "test_window" fades in over 0.25 s, works 0.5 s and fades out over 0.25 s; its button
// "probe" is at the centre of the screen.
class GameWindowGlTest : public testing::Test {
 protected:
  cClosingProbe* MakeWindow(const std::string& scene) {
    auto* window = new cClosingProbe(scene.empty() ? "plain_window" : scene, game.Scene().GetDefaultCamera());
    if (!scene.empty()) {
      EXPECT_TRUE(window->LoadScene(scene));
    }
    return window;
  }
  // The state after each of the frames, frame 1 first.
  std::vector<int32_t> StatesOver(cGameWindow* window, int frames) {
    std::vector<int32_t> states;
    for (int frame = 0; frame < frames; ++frame) {
      game.Frame();
      states.push_back(window->GetState());
    }
    return states;
  }
  cObjectDelegateRef Counter() { return MakeDelegate(this, &GameWindowGlTest::Count); }
  cObjectDelegateRef ClickCounter() { return MakeDelegate(this, &GameWindowGlTest::CountClick); }
  void Count(cGameObject*) { ++count; }
  void CountClick(cGameObject*) { ++clicks; }

  cHeadlessGame game;
  int count = 0;
  int clicks = 0;
};

const char* const kLoopedWindow =
    "<object name=\"panel\" motion=\"tracks.fade_in\" local=\"1 0 0 0 1 0 0 0 1 512 384 0\">"
    "<add_motion name=\"appear\" first=\"0\" last=\"1\" length=\"0.25\"/>"
    "<add_motion name=\"working\" first=\"1\" last=\"1\" length=\"0.25\" loop=\"true\"/>"
    "<add_motion name=\"disappear\" first=\"1\" last=\"0\" length=\"0.25\"/>"
    "<button name=\"probe\" model=\"buttons.ok\" local=\"1 0 0 0 1 0 0 0 1 0 0 -1\"/></object>";

}  // namespace

// At 1/64 s a frame, a quarter-second motion ends at the 16th update after it started, and a
// state's animation starts in the update that enters the state.
TEST_F(GameWindowGlTest, WindowAppearsWorksDisappearsAndClosesItselfOnTheFramesOfItsMotions) {
  cClosingProbe* window = MakeWindow("test_window");
  EXPECT_FALSE(window->IsVisible());
  EXPECT_EQ(window->GetState(), cGameWindow::kHidden);

  window->Open();
  EXPECT_EQ(window->GetState(), cGameWindow::kAppear);
  EXPECT_TRUE(window->IsVisible());
  EXPECT_TRUE(window->IsAnimationStarted());
  const std::vector<int32_t> states = StatesOver(window, 70);
  const struct {
    int firstFrame;
    int32_t state;
  } expected[] = {{1, 1}, {16, 2}, {48, 3}, {64, 4}};
  for (size_t i = 0; i < std::size(expected); ++i) {
    const int last = i + 1 < std::size(expected) ? expected[i + 1].firstFrame - 1 : 70;
    for (int frame = expected[i].firstFrame; frame <= last; ++frame) {
      EXPECT_EQ(states[frame - 1], expected[i].state) << "frame " << frame;
    }
  }
  EXPECT_FALSE(window->IsVisible()) << "a hidden window rests in state 4";
  EXPECT_EQ(window->closedStates, std::vector<int32_t>{cGameWindow::kDone});
  EXPECT_EQ(window->closedVisible, std::vector<bool>{false});
}

TEST_F(GameWindowGlTest, LoopedWorkingKeepsTheWindowWorkingUntilClose) {
  game.AddSceneResource("looped_window", kLoopedWindow);
  cClosingProbe* window = MakeWindow("looped_window");
  window->Open();
  game.RunFor(2);
  EXPECT_EQ(window->GetState(), cGameWindow::kWorking);

  window->Close();
  EXPECT_EQ(window->GetState(), cGameWindow::kDisappear);
  EXPECT_TRUE(game.RunUntil([&] { return window->GetState() == cGameWindow::kDone; }, 1));
  EXPECT_EQ(window->closedStates.size(), 1u);
}

// Without animations each phase but working takes one update; working lasts until Close.
TEST_F(GameWindowGlTest, WindowWithoutAnimationsStepsOnceAUpdateAndWorksUntilClosed) {
  cClosingProbe* window = MakeWindow("");
  window->Open();
  EXPECT_FALSE(window->IsAnimationStarted());
  EXPECT_EQ(StatesOver(window, 3), (std::vector<int32_t>{2, 2, 2}));
  window->Close();
  EXPECT_EQ(StatesOver(window, 2), (std::vector<int32_t>{4, 4}));
  EXPECT_EQ(window->closedStates.size(), 1u);

  // Shown again by other means, a done window hides at its next update.
  window->SetVisible(true);
  game.Frame();
  EXPECT_EQ(window->GetState(), cGameWindow::kHidden);
  EXPECT_FALSE(window->IsVisible());

  // Closing a hidden window shows it for its disappear phase.
  window->Close();
  EXPECT_TRUE(window->IsVisible());
  game.Frame();
  EXPECT_EQ(window->closedStates.size(), 2u);
}

TEST_F(GameWindowGlTest, DeleteOnCloseWindowIsMarkedAtDoneStillClosesAndIsGoneAfterTheNextUpdate) {
  cClosingProbe* window = MakeWindow("");
  window->SetDeleteOnClose(true);
  window->SetEventHandler("on_delete", Counter());
  window->Open();
  game.Frame();
  window->Close();
  game.Frame();
  EXPECT_EQ(window->GetState(), cGameWindow::kDone);
  EXPECT_TRUE(window->IsMarkedForDelete());
  EXPECT_EQ(window->closedVisible, std::vector<bool>{true}) << "it stays shown until deleted";
  EXPECT_EQ(count, 0);

  game.Frame();
  EXPECT_EQ(count, 1);
  EXPECT_EQ(game.Find("plain_window"), nullptr);
}

TEST_F(GameWindowGlTest, OpenWhileWorkingPlaysTheOpenSoundAgainAndRestartsAppear) {
  game.AddSceneResource("looped_window", kLoopedWindow);
  cClosingProbe* window = MakeWindow("looped_window");
  window->SetOpenSound("menu_appear");
  window->SetCloseSound("no_such_sound");
  ASSERT_TRUE(window->GetOpenSound());
  EXPECT_FALSE(window->GetCloseSound());
  window->Open();
  game.RunFor(0.5f);
  ASSERT_EQ(window->GetState(), cGameWindow::kWorking);

  window->Open();
  EXPECT_EQ(window->GetState(), cGameWindow::kAppear);
  EXPECT_TRUE(window->ObjectAnimation().IsMotionPlaying("appear"));
  std::vector<std::string> played;
  for (const cSoundSet::cCall& call : GetSoundSet()->Record()) {
    if (!call.stop && !call.music) played.push_back(call.name);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"menu_appear", "menu_appear"}));

  // An empty close sound plays nothing.
  window->Close();
  EXPECT_EQ(GetSoundSet()->Record().size(), 2u);
}

// The window's input handler in each state: "on_input" fires and the children take input only
// while it works.
TEST_F(GameWindowGlTest, OnlyAWorkingWindowFiresOnInputAndLetsItsChildrenTakeInput) {
  cClosingProbe* window = MakeWindow("");
  window->SetEventHandler("on_input", Counter());
  const struct {
    int32_t state;
    bool blocksChildren;
  } cases[] = {{0, true}, {1, true}, {2, false}, {3, true}, {4, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    count = 0;
    window->SetStateValue(c.state);
    EXPECT_EQ(window->HandleInput(), c.blocksChildren);
    EXPECT_EQ(count, c.blocksChildren ? 0 : 1);
  }
}

// End to end: a click on the appearing window's button is lost, one on the working window's
// button lands, and the input pass fires "on_input" once a frame while it works.
TEST_F(GameWindowGlTest, ChildrenOfAnAppearingOrDisappearingWindowTakeNoClicks) {
  game.AddSceneResource("looped_window", kLoopedWindow);
  cClosingProbe* window = MakeWindow("looped_window");
  window->SetCallback("panel/probe", "on_click", ClickCounter());
  window->SetEventHandler("on_input", Counter());
  window->Open();
  game.Click(512, 384);
  EXPECT_EQ(window->GetState(), cGameWindow::kAppear);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(count, 0);

  game.RunUntil([&] { return window->GetState() == cGameWindow::kWorking; }, 1);
  count = 0;
  game.RunFor(10 * cHeadlessGame::kFrameStep);
  EXPECT_EQ(count, 10);
  game.Click(512, 384);
  EXPECT_EQ(clicks, 1);

  window->Close();
  game.Click(512, 384);
  EXPECT_EQ(window->GetState(), cGameWindow::kDisappear);
  EXPECT_EQ(clicks, 1);
}

TEST_F(GameWindowGlTest, SetCallbackBindsByPathOrByNameAndAMissingChildBindsNothing) {
  cClosingProbe* window = MakeWindow("test_window");
  const struct {
    const char* where;
    bool recursive;
    int clicks;
  } cases[] = {{"panel/probe", false, 1}, {"probe", false, 0}, {"panel/missing", false, 0},
               {"probe", true, 1},        {"missing", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    window->FindChildByPath("panel/probe")->SetEventHandler("on_click", {});
    const cObjectDelegateRef handler = ClickCounter();
    if (c.recursive) {
      window->SetCallbackRecursive(c.where, "on_click", handler);
    } else {
      window->SetCallback(c.where, "on_click", handler);
    }
    clicks = 0;
    window->FindChildByPath("panel/probe")->FireEvent("on_click");
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(GameWindowGlTest, CloseClickHandlerClosesTheWindow) {
  cClosingProbe* window = MakeWindow("test_window");
  window->Open();
  game.RunUntil([&] { return window->GetState() == cGameWindow::kWorking; }, 1);
  window->SetCallback("panel/probe", "on_click", MakeDelegate<cGameWindow, cGameObject*>(window, &cGameWindow::OnCloseClick));
  game.Click(512, 384);
  EXPECT_EQ(window->GetState(), cGameWindow::kDisappear);
}
