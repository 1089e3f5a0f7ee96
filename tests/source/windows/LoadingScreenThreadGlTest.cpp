#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/window/WindowMessages.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameScene.h"
#include "source/windows/cGameLogo.h"
#include "sources/win32/cWin32Application.h"
#include "support/DebugCapture.h"
#include "support/cHeadlessGame.h"
#include "support/cScriptedLoadingScreen.h"

namespace {

// The demo's "game_loading" moves its bar by the motion "loading" (1 s); its logos fade in over
// 0.25 s, work 1 s and fade out over 0.25 s.
class LoadingScreenThreadTest : public testing::Test {
 protected:
  cScriptedLoadingScreen* MakeScreen(std::vector<float> progress) {
    // The dialogs' texts find their font, so the loading thread writes no log line into the capture.
    game.TextRenderer().RegisterFont(0, "demo_font");
    auto* screen = new cScriptedLoadingScreen(game.Scene().GetDefaultCamera(), std::move(progress));
    screen->SetEventHandler("on_complete", MakeDelegate(this, &LoadingScreenThreadTest::CountComplete));
    return screen;
  }
  void CountComplete(cGameObject* sender) {
    EXPECT_EQ(sender, game.Find(cGameLoadingScreenBase::kObjectName));
    ++completed;
  }
  void StepTo(cScriptedLoadingScreen* screen, size_t steps) {
    screen->allowed.store(steps);
    WaitForWorker([&] { return screen->steps.load() == steps; });
  }
  // Frames until the screen is gone: it is marked for deletion when done.
  void RunUntilScreenGone() {
    EXPECT_TRUE(game.RunUntil([&] { return game.Find(cGameLoadingScreenBase::kObjectName) == nullptr; }, 3));
  }

  cHeadlessGame game;
  cDebugCapture log;
  int completed = 0;
};

}  // namespace

// Without logos the screen opens at the first update; the thread makes the shared dialogs
// before its first load step; the animation follows progress x length at most dt a frame; once
// loaded and at its end the screen closes, "on_complete" fires once and the screen goes.
TEST_F(LoadingScreenThreadTest, ScreenFollowsProgressAndClosesOnceLoadedAndCaughtUp) {
  cScriptedLoadingScreen* screen = MakeScreen({0.5f, 1.0f});
  screen->SetupLogos(true, {});
  EXPECT_NE(log.Text().find("Logos total: 0"), std::string::npos);
  screen->Resume();
  EXPECT_FALSE(screen->IsVisible());
  game.Frame();
  EXPECT_TRUE(screen->IsVisible()) << "opened by the first update";
  EXPECT_FLOAT_EQ(screen->GetAnimationLength(), 1.0f);

  WaitForWorker([&] { return screen->AreDialogsCreated() && screen->steps.load() == 0 && screen->dialogsBeforeFirstStep; });
  StepTo(screen, 1);
  cGameObject* bar = screen->FindChildRecursive("bar");
  ASSERT_NE(bar, nullptr);
  float before = screen->GetAnimationPosition();
  for (int frame = 0; frame < 64; ++frame) {
    game.Frame();
    const float position = screen->GetAnimationPosition();
    EXPECT_LE(position, 0.5f + 1e-6f);
    EXPECT_LE(position - before, cHeadlessGame::kFrameStep + 1e-6f);
    EXPECT_NEAR(bar->ObjectAnimation().GetMotionTime("loading"), position, 1e-5);
    before = position;
  }
  EXPECT_FLOAT_EQ(screen->GetAnimationPosition(), 0.5f) << "held back by the progress";
  // Half way, the 400-wide bar is centred 50 units right of where it starts (x 462): on 512.
  game.Render();
  const cRenderImage picture = game.Screenshot();
  picture.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "LoadingScreen.png").string());
  const auto at = [&](float x, float y) { return picture.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
  EXPECT_NE(at(512 + 195, 200), at(512 + 205, 200)) << "the bar's right end";
  EXPECT_NE(at(512 - 195, 200), at(512 - 205, 200)) << "the bar's left end";
  EXPECT_EQ(screen->GetState(), cGameWindow::kWorking);

  StepTo(screen, 2);
  game.RunFor(1);
  EXPECT_EQ(screen->GetState(), cGameWindow::kWorking) << "complete, but not loaded";
  EXPECT_EQ(completed, 0);

  StepTo(screen, 3);
  game.Frame();
  EXPECT_EQ(screen->loadingDone, 1);
  EXPECT_EQ(completed, 1) << "fires as the screen starts disappearing";
  RunUntilScreenGone();
  EXPECT_EQ(completed, 1);
  EXPECT_NE(GetMessageBoxOk(), nullptr);
}

// A loading that ends while a logo shows keeps the thread until the logo is gone; the screen,
// opened with its progress complete, closes within its Open: "on_complete" fires in the frame of
// the click that skips the last logo.
TEST_F(LoadingScreenThreadTest, LoadingDoneWhileALogoShowsKeepsTheThreadAndClosesTheScreenAtOpen) {
  cScriptedLoadingScreen* screen = MakeScreen({1.0f});
  screen->SetupLogos(true, {{"zembra_logo", ""}});
  ASSERT_EQ(screen->GetLogos().size(), 1u);
  cGameLogo* logo = screen->GetLogos()[0];
  EXPECT_EQ(screen->GetString("logo_end"), "false");
  screen->AllowAll();
  screen->Resume();
  WaitForWorker([&] { return screen->IsLoaded(); });
  EXPECT_TRUE(logo->IsVisible());
  EXPECT_TRUE(screen->IsRunning()) << "a logo is still shown";

  game.RunUntil([&] { return logo->GetSkipTimer() < 0; }, 1);
  EXPECT_TRUE(screen->IsRunning());
  game.PressLeftAt(512, 384);
  EXPECT_EQ(logo->GetState(), cGameWindow::kDisappear);
  EXPECT_EQ(screen->GetState(), cGameWindow::kDisappear) << "its appear cut short";
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(screen->GetAnimationPosition(), screen->GetAnimationLength());
  game.ReleaseLeft();

  // The screen takes the logo with it when it is done.
  RunUntilScreenGone();
  EXPECT_EQ(game.Find("zembra_logo"), nullptr) << "the logos go with the screen";
  EXPECT_EQ(completed, 1);
}

// Without "game_loading" there is no animation: length 0, and the screen closes as soon as it
// works after loading.
TEST_F(LoadingScreenThreadTest, ScreenWithoutItsSceneClosesAsSoonAsItWorksAfterLoading) {
  cScriptedLoadingScreen* screen = MakeScreen({});
  screen->SetupLogos(false, {});
  EXPECT_TRUE(screen->GetChildren().empty());
  screen->Resume();
  game.Frame();
  EXPECT_FLOAT_EQ(screen->GetAnimationLength(), 0.0f);
  EXPECT_EQ(screen->GetState(), cGameWindow::kWorking);
  StepTo(screen, 1);
  game.Frame();
  EXPECT_EQ(completed, 1);
  RunUntilScreenGone();
}

// Closing the program window while loading stops the thread, hands the screen and its logos to
// the deferred deletion and asks the application to quit; the frames after it run clean, even
// with the first logo about to open the screen.
TEST_F(LoadingScreenThreadTest, ClosingTheWindowWhileLoadingStopsTheThreadAndQuitsWithoutACrash) {
  cScriptedLoadingScreen* screen = MakeScreen({0.5f});
  screen->SetupLogos(true, {{"no_such_logo", ""}, {"zembra_logo", ""}});
  const std::vector<cGameLogo*> logos = screen->GetLogos();
  screen->Resume();
  WaitForWorker([&] { return screen->AreDialogsCreated(); });
  game.Frame();
  logos[1]->Close();
  EXPECT_TRUE(logos[0]->IsVisible()) << "the logo that opens the screen next";
  EXPECT_FALSE(GetApplication()->IsQuitRequested());

  GetApplication()->WindowProc({WM_SYSCOMMAND, SC_CLOSE, 0});
  EXPECT_FALSE(screen->IsRunning());
  EXPECT_TRUE(GetApplication()->IsQuitRequested());
  EXPECT_TRUE(screen->IsMarkedForDelete());
  for (cGameLogo* logo : logos) {
    EXPECT_TRUE(logo->IsMarkedForDelete());
    EXPECT_EQ(logo->GetNext(), nullptr);
  }
  game.RunFor(0.25f);
  EXPECT_EQ(game.Find(cGameLoadingScreenBase::kObjectName), nullptr);
  EXPECT_EQ(game.Find("zembra_logo"), nullptr);
}
