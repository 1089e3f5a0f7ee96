#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/KeyCodes.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/input/cInputManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/cProfileManager.h"
#include "sources/cGameApp.h"
#include "sources/win32/cWin32Application.h"
#include "support/ProfileFolder.h"
#include "support/cHeadlessGame.h"

namespace {

constexpr int32_t kF1 = cInputManager::kKeyboardBlock * 256 + DIK_F1;

// Notes what one frame of the application shows the scene: whether the input pass saw F1 down
// and how far the frame counter had got by then, and the steps of its updates.
class cFrameProbe : public cGameObject {
 public:
  explicit cFrameProbe(cGameObject* parent) : cGameObject("probe", parent) {}
  bool HandleInput() override {
    f1DownInInput = IsKeyDown(kF1);
    counterInInput = gameApp->GetStats().GetCounter().GetElapsed();
    ++inputPasses;
    return false;
  }
  void Update(float dt) override {
    cGameObject::Update(dt);
    steps.push_back(dt);
    inputPassesAtUpdate.push_back(inputPasses);
  }

  bool f1DownInInput = false;
  float counterInInput = 0;
  int inputPasses = 0;
  std::vector<float> steps;
  std::vector<int> inputPassesAtUpdate;
};

class GameAppGlTest : public testing::Test {
 protected:
  void SetUp() override {
    profiles = new cProfileManager(profileServices);
    app = std::make_unique<cGameApp>();
    probe = new cFrameProbe(game.Scene().GetRoot());
  }
  void TearDown() override { app.reset(); }

  cHeadlessGame game;
  cProfileFolder folder;
  cSingletonList profileServices;
  cProfileManager* profiles = nullptr;
  std::unique_ptr<cGameApp> app;
  cFrameProbe* probe = nullptr;
};

}  // namespace

// Made: the configuration's texts, fonts and cursors are in, the menu music loops, the window
// bears the game's title, the statistics are hidden, and gameApp is the application until it
// goes.
TEST_F(GameAppGlTest, ConstructionReadsTheConfigurationStartsTheMenuMusicAndTitlesTheWindow) {
  EXPECT_EQ(gameApp, app.get());
  EXPECT_EQ(GetApplication()->GetTitle(), "Demo Adventure");
  const std::vector<cSoundSet::cCall>& record = GetSoundSet()->Record();
  ASSERT_FALSE(record.empty());
  EXPECT_EQ(record.back(), (cSoundSet::cCall{"track00menu", true, true, false}));
  EXPECT_FALSE(app->IsStatsVisible());
  EXPECT_TRUE(app->IsReady());
  app.reset();
  EXPECT_EQ(gameApp, nullptr);
}

// One Update: the frame counter first, then the input read, which the scene's input pass sees,
// then the scene's update with the frame step; posted objects are attached within it.
TEST_F(GameAppGlTest, UpdateCountsReadsInputThenRunsTheScenesInputAndUpdate) {
  game.KeyDown(DIK_F1);
  auto* posted = new cGameObject("posted", nullptr);
  game.Scene().AddObject(posted, game.Scene().GetRoot());
  EXPECT_TRUE(app->Update(0.25f));
  EXPECT_TRUE(probe->f1DownInInput);
  EXPECT_FLOAT_EQ(probe->counterInInput, 0.25f);
  EXPECT_EQ(probe->steps, std::vector<float>{0.25f});
  EXPECT_EQ(probe->inputPassesAtUpdate, std::vector<int>{1});
  EXPECT_EQ(posted->GetParent(), game.Scene().GetRoot());
}

// The debug keys work only in cheat mode: F1 toggles the statistics on each press, and left
// Shift held slows the scene to a tenth while the frame counter keeps the real step.
TEST_F(GameAppGlTest, DebugKeysWorkOnlyInCheatMode) {
  for (const bool cheat : {false, true}) {
    SCOPED_TRACE(cheat ? "cheat mode" : "no cheat mode");
    app.reset();
    app = std::make_unique<cGameApp>();
    profiles->SetCheat(cheat);
    probe->steps.clear();
    game.KeyDown(DIK_F1);
    app->Update(0.125f);
    EXPECT_EQ(app->IsStatsVisible(), cheat);
    app->Update(0.125f);
    EXPECT_EQ(app->IsStatsVisible(), cheat) << "held, not pressed again";
    game.KeyUp(DIK_F1);
    app->Update(0.125f);
    game.KeyDown(DIK_F1);
    app->Update(0.125f);
    EXPECT_FALSE(app->IsStatsVisible());
    game.KeyUp(DIK_F1);

    game.KeyDown(DIK_LSHIFT);
    app->Update(0.25f);
    EXPECT_FLOAT_EQ(app->GetStats().GetCounter().GetElapsed(), 0.75f) << "the counter keeps real time";
    game.KeyUp(DIK_LSHIFT);
    app->Update(0.125f);
    EXPECT_EQ(probe->steps, (std::vector<float>{0.125f, 0.125f, 0.125f, 0.125f, cheat ? 0.025f : 0.25f, 0.125f}));
  }
}
