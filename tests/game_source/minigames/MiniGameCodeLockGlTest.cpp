#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "KeypadTestSupport.h"
#include "minigames/cMiniGameCodeEnter1.h"
#include "minigames/cMiniGameCodeEnter2.h"
#include "minigames/cMiniGameCodeLock.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

using namespace keypads;

namespace {

struct cLockCase {
  const char* name;
  const char* frame;
  cMiniGameCodeLock::cCode code;
};

void PrintTo(const cLockCase& lock, std::ostream* out) { *out << lock.name; }

const cLockCase kLocks[] = {{"code_enter1", "square", cMiniGameCodeEnter1::kCode},
                            {"code_enter2", "okno", cMiniGameCodeEnter2::kCode}};

// The demo's locks: a 680 x 500 frame in the middle of a 720 x 540 border, the border's buttons
// inside the frame, three shafts whose "hitN" last 0.125 s.
class MiniGameCodeLockGlTest : public testing::TestWithParam<cLockCase> {
 protected:
  void SetUp() override {
    lock = OpenMiniGame<cMiniGameCodeLock>(game, GetParam().name);
    ASSERT_NE(lock, nullptr);
    ASSERT_EQ(lock->GetShafts().size(), size_t(cMiniGameCodeLock::kShafts));
    GetSoundSet()->ClearRecord();
  }
  void Turn(int shaft, int32_t times) {
    for (int32_t click = 0; click < times; ++click) ASSERT_TRUE(ClickWhenIdle(game, lock, lock->GetShafts()[shaft]));
  }
  std::string ShownMotion(int shaft) const { return lock->GetShafts()[shaft]->ObjectAnimation().GetCurrentName(); }

  cHeadlessGame game;
  cTestPanel panel;
  cMiniGameCodeLock* lock = nullptr;
};

}  // namespace

TEST_P(MiniGameCodeLockGlTest, TheCodeOpensTheLockOneSecondLaterWithoutAJingle) {
  EXPECT_EQ(lock->GetCode(), GetParam().code);
  EXPECT_EQ(ShownMotion(0), "") << "a shaft never turned shows no position";
  Turn(0, 1);
  EXPECT_EQ(ShownMotion(0), "hit1");
  EnterCode(game, lock);
  ASSERT_TRUE(lock->IsSolved());
  const double solvedAt = game.Time();
  ASSERT_TRUE(game.RunUntil([&] { return lock->GetState() != cGameWindow::kWorking; }, 2));
  // The matching press came two frames before the click ended.
  EXPECT_NEAR(game.Time() - solvedAt, cMiniGameCodeLock::kWinDelay - 2 * cHeadlessGame::kFrameStep,
              2 * cHeadlessGame::kFrameStep);
  EXPECT_EQ(lock->GetResult(), "win");
  EXPECT_EQ(CountPlayed("victory"), 0);
  EXPECT_GT(CountPlayed("roll"), 3);
}

// The shafts keep what they show; after reopening each must go round once more (ten clicks, past
// 10 back to 1) before the code counts.
TEST_P(MiniGameCodeLockGlTest, AfterReopeningEachShaftMustTurnAgain) {
  EnterCode(game, lock);
  game.Frame();
  ASSERT_TRUE(lock->IsSolved());
  ASSERT_TRUE(WaitHidden(game, lock));
  lock->Open();
  game.RunFor(0.5f);
  for (int shaft = 0; shaft < cMiniGameCodeLock::kShafts; ++shaft) {
    EXPECT_EQ(ShownMotion(shaft), "hit" + std::to_string(GetParam().code[shaft]));
    EXPECT_EQ(lock->GetTurnedPositions()[shaft], cMiniGameCodeLock::kNotTurned);
  }
  EXPECT_FALSE(lock->IsSolved());
  Turn(0, 10);
  Turn(1, 10);
  Turn(2, 9);
  ASSERT_TRUE(WaitIdle(game, lock));
  EXPECT_FALSE(lock->IsSolved());
  Turn(2, 1);
  game.Frame();
  EXPECT_TRUE(lock->IsSolved());
  EXPECT_EQ(lock->GetTurnedPositions(), GetParam().code);
}

// The frame's box, not the border's, keeps clicks from closing the lock: a click in the frame
// that misses the shafts does nothing, one on the border's rim outside the frame closes it.
TEST_P(MiniGameCodeLockGlTest, AClickOutsideTheFrameClosesWithEmptyResult) {
  game.RunFor(cMiniGameForm::kCloseGuard);
  game.Click(300, 500);
  EXPECT_EQ(lock->GetState(), cGameWindow::kWorking);
  for (int shaft = 0; shaft < cMiniGameCodeLock::kShafts; ++shaft) EXPECT_EQ(ShownMotion(shaft), "");
  EXPECT_EQ(CountPlayed("roll"), 0);
  game.Click(512 - 350, 384);
  EXPECT_NE(lock->GetState(), cGameWindow::kWorking);
  ASSERT_TRUE(WaitHidden(game, lock));
  EXPECT_EQ(lock->GetResult(), "");
}

TEST_P(MiniGameCodeLockGlTest, ClicksOnceSolvedAreIgnored) {
  EnterCode(game, lock);
  game.Frame();
  ASSERT_TRUE(lock->IsSolved());
  game.ClickObject(lock->GetShafts()[0]);
  EXPECT_EQ(ShownMotion(0), "hit" + std::to_string(GetParam().code[0]));
}

INSTANTIATE_TEST_SUITE_P(Locks, MiniGameCodeLockGlTest, testing::ValuesIn(kLocks),
                         [](const testing::TestParamInfo<cLockCase>& info) { return std::string(info.param.name); });

// A lock whose skip button lies outside its frame: the press on it must not close the lock
// before the release skips it.
TEST(MiniGameCodeLockSkipGlTest, TheSkipButtonOutsideTheFrameSkips) {
  cHeadlessGame game;
  cTestPanel panel;
  game.AddSceneResource("probe_lock", R"(
    <geometry name="border" model="minigames.frame" local="1 0 0 0 1 0 0 0 1 512 384 0">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 280 232 -1"/>
      <button name="skip" model="buttons.skip" local="1 0 0 0 1 0 0 0 1 -280 -232 -1"/>
    </geometry>
    <object name="timeline" motion="tracks.hold">
      <add_motion name="fill" first="0" last="1" length="1"/>
    </object>
    <geometry name="square" model="minigames.cutter" local="1 0 0 0 1 0 0 0 1 512 384 0"/>
    <geometry name="vall_1" model="minigames.cutter" local="1 0 0 0 1 0 0 0 1 512 384 -5"/>)");
  auto* lock = new cMiniGameCodeLock("probe_lock", "square", {1, 1, 1}, game.Scene().GetDefaultCamera());
  game.Frame();
  EXPECT_FLOAT_EQ(lock->GetBorderBox().min.x, 512 - 48);
  EXPECT_FLOAT_EQ(lock->GetBorderBox().max.y, 384 + 48);
  lock->Open();
  ASSERT_TRUE(game.RunUntil([&] { return lock->IsSkipReady(); }, 2));
  game.PressLeftOn(lock->FindChildByPath("border/skip"));
  EXPECT_EQ(lock->GetState(), cGameWindow::kWorking) << "the press alone closes nothing";
  game.ReleaseLeft();
  ASSERT_TRUE(WaitHidden(game, lock));
  EXPECT_EQ(lock->GetResult(), "win");
}
