#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cSceneResource.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cMessageBoxOk.h"
#include "source/windows/cProfileManager.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameScreen.h"
#include "sources/cInventorySlot.h"
#include "sources/cHelpManager.h"
#include "support/DebugCapture.h"
#include "support/ProfileFolder.h"
#include "support/cHeadlessGame.h"

namespace {

// The game screen's load steps run one by one on the test's thread (the screen's own thread is
// never resumed), over the demo data and a game application. The screen's windows and services
// are the process's own, so each test runs in a process of its own (PER_TEST_SUITES in
// CMakeLists.txt).
class GameScreenGlTest : public testing::Test {
 protected:
  void SetUp() override {
    profiles = new cProfileManager(profileServices);
    app = std::make_unique<cGameApp>();
    screen = new cGameScreen();
  }
  void TearDown() override { app.reset(); }

  // Whether every object of the subtree has the sort.
  static bool SortedAll(cGameObject* object, int sort) {
    if (object->GetSort() != sort) return false;
    for (cGameObject* child : object->GetChildren()) {
      if (!SortedAll(child, sort)) return false;
    }
    return true;
  }

  cHeadlessGame game;
  cProfileFolder folder;
  cSingletonList profileServices;
  cProfileManager* profiles = nullptr;
  std::unique_ptr<cGameApp> app;
  cGameScreen* screen = nullptr;
};

}  // namespace

// Each of the six steps builds its part and reports its progress; the seventh only sets loaded.
// The help manager is built below the page-turn window's "rt/target" at once; the rest of what the
// steps build joins the scene through the post queue: the dialogue manager below the
// page-turn window, the special effect under the root, the map's page-turn window under the
// camera; the page-turn window itself only when the screen completes.
TEST_F(GameScreenGlTest, LoadStepsBuildTheGameWindowsInOrderWithTheirProgress) {
  EXPECT_EQ(screen->GetParent(), game.Scene().GetDefaultCamera());
  const std::function<void()> checks[cGameScreen::kStepCount] = {
      [] {
        ASSERT_NE(GetMessageBoxOk(), nullptr);
        ASSERT_TRUE(GetMessageBoxOk()->GetOpenSound());
        EXPECT_EQ(GetMessageBoxOk()->GetOpenSound()->Name(), "menu_appear");
      },
      [] {
        ASSERT_NE(GetPageTurnWindow(), nullptr);
        EXPECT_EQ(GetPageTurnWindow()->GetName(), "effect");
        EXPECT_EQ(GetPageTurnWindow()->GetParent(), nullptr);
        EXPECT_NE(GetPageTurnWindow()->FindChildByPath("rt/target"), nullptr);
        EXPECT_EQ(GetDialogManager(), nullptr);
      },
      [] { EXPECT_NE(GetDialogManager(), nullptr); },
      [] {
        EXPECT_EQ(GetMiniGameEffect(), nullptr);
        EXPECT_EQ(GetHelpManager(), nullptr);
      },
      [] {
        EXPECT_NE(GetMiniGameEffect(), nullptr);
        ASSERT_NE(GetHelpManager(), nullptr);
        EXPECT_EQ(GetHelpManager()->GetParent(), GetPageTurnWindow()->FindChildByPath("rt/target"));
      },
      [&] {
        cGameWindow* mapEffect = app->GetMapEffect();
        ASSERT_NE(mapEffect, nullptr);
        EXPECT_EQ(mapEffect->GetName(), "map_effect");
        EXPECT_NE(mapEffect->FindChildByPath("rt/target"), nullptr);
        EXPECT_TRUE(SortedAll(mapEffect, 50));
      },
  };
  for (int step = 0; step < cGameScreen::kStepCount; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    screen->LoadStep();
    checks[step]();
    EXPECT_FLOAT_EQ(screen->GetProgress(), cGameScreen::kStepProgress[step]);
    EXPECT_FALSE(screen->IsLoaded());
  }
  EXPECT_EQ((std::vector<float>(std::begin(cGameScreen::kStepProgress), std::end(cGameScreen::kStepProgress))),
            (std::vector<float>{0.1f, 0.3f, 0.4f, 0.5f, 0.6f, 1.0f}));
  screen->LoadStep();
  EXPECT_TRUE(screen->IsLoaded());
  EXPECT_FLOAT_EQ(screen->GetProgress(), 1.0f);

  game.Frame();
  cGameWindow* pageTurn = GetPageTurnWindow();
  EXPECT_EQ(GetDialogManager()->GetParent(), pageTurn->FindChildByPath("rt/target"));
  EXPECT_EQ(GetMiniGameEffect()->GetParent(), game.Scene().GetRoot());
  EXPECT_EQ(app->GetMapEffect()->GetParent(), game.Scene().GetDefaultCamera());
  EXPECT_EQ(pageTurn->GetParent(), nullptr) << "not before the screen completes";

  screen->OnComplete(screen);
  game.Frame();
  EXPECT_EQ(pageTurn->GetParent(), game.Scene().GetDefaultCamera());
}

// Without "page_rotate" both page-turn windows stay empty, each named in a level-2 line, and the
// dialogue manager and the help manager go under the camera; loading still ends.
TEST_F(GameScreenGlTest, MissingPageTurnSceneIsLoggedAndLoadingGoesOn) {
  cSceneResource* pageRotate = cSceneResource::LookupResource(cGameScreen::kPageTurnScene);
  ASSERT_NE(pageRotate, nullptr);
  pageRotate->Unregister();
  cDebugCapture log;
  for (int step = 0; step <= cGameScreen::kStepCount; ++step) screen->LoadStep();
  pageRotate->Register();
  EXPECT_TRUE(screen->IsLoaded());
  EXPECT_NE(log.Text().find("The scene page_rotate is missing: the window effect stays empty"), std::string::npos)
      << log.Text();
  EXPECT_NE(log.Text().find("The scene page_rotate is missing: the window map_effect stays empty"),
            std::string::npos);
  game.Frame();
  EXPECT_EQ(GetDialogManager()->GetParent(), game.Scene().GetDefaultCamera());
  EXPECT_EQ(GetHelpManager()->GetParent(), game.Scene().GetDefaultCamera());
  EXPECT_EQ(app->GetMapEffect()->GetParent(), game.Scene().GetDefaultCamera());
}

// Closing the program while loading: the page-turn window, which never reached the scene, goes
// with the screen, and with it what was built below it.
TEST_F(GameScreenGlTest, ScreenClosedWhileLoadingTakesThePageTurnWindowAlong) {
  for (int step = 0; step < 3; ++step) screen->LoadStep();
  game.Frame();
  ASSERT_NE(GetDialogManager(), nullptr);
  screen->OnWindowClose(false);
  game.Frame();
  EXPECT_EQ(game.Find(cGameLoadingScreenBase::kObjectName), nullptr);
  EXPECT_EQ(GetPageTurnWindow(), nullptr);
  EXPECT_EQ(GetDialogManager(), nullptr);
}
