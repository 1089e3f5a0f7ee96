/*
 * Exercises the base minigame window on its own, through a probe subclass that exposes Solve. It
 * checks what building from a scene produces: the camera first, the border with its box, and the
 * description. It also checks every way a minigame ends and the result each leaves: an outside
 * click after kCloseGuard, the close button, skip once the fill charge has run, solving, and the
 * F3 cheat. Further tests cover its ties to the panel's hint, the need-code dialogue and the modal
 * stack. Each test builds a fresh headless game and a form on the "wire" scene, and Open runs one
 * frame after opening so state has settled before any check.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "minigames/cMiniGameForm.h"
#include "platform/input/KeyCodes.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGameCamera.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGameText.h"
#include "source/windows/cProfileManager.h"
#include "sources/cDialogManager.h"
#include "sources/cGameConfig.h"
#include "support/cHeadlessGame.h"
#include "support/cTestPanel.h"

namespace {

// The base on the demo's "wire" scene: a 720 x 540 border centred on the screen (close at its
// top right, skip at its bottom left), "fill" 1 s. The base's own input pass leaves the wire alone.
struct cProbeMiniGame : cMiniGameForm {
  using cMiniGameForm::cMiniGameForm;
  using cMiniGameForm::Solve;
};

constexpr float kOutsideX = 60, kOutsideY = 60;
constexpr float kInsideX = 512, kInsideY = 400;

class MiniGameFormGlTest : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameConfig();
    CreateMiniGameEffect();
    // Made once per test and left hidden; each test opens it when it needs to.
    form = new cProbeMiniGame("wire", game.Scene().GetDefaultCamera());
    game.Frame();
  }
  void Open() {
    form->Open();
    game.Frame();
  }
  bool WaitHidden() {
    return game.RunUntil([&] { return !form->IsVisible(); }, 3);
  }
  // Any state past working counts, because closing begins before the window hides.
  bool IsClosing() const { return form->GetState() != cGameWindow::kWorking; }
  void WaitForSkipReady() {
    ASSERT_TRUE(game.RunUntil([&] { return form->IsSkipReady(); }, 2));
  }
  // Clicks away from the minigames until the dialogue has ended; whether it did in time.
  bool ClickThroughDialogue(cDialogManager& dialogs, float timeout) {
    return game.RunUntil(
        [&] {
          // (500, 700) lies outside the border box, which ends at y 654. The click is repeated
          // each frame until the dialogue ends or the timeout passes.
          if (dialogs.IsActive()) game.Click(500, 700);
          return !dialogs.IsActive();
        },
        timeout);
  }

  cHeadlessGame game;
  cTestPanel panel;
  cProbeMiniGame* form = nullptr;
};

}  // namespace

TEST_F(MiniGameFormGlTest, BuildsCameraBorderAndDescriptionFromTheScene) {
  EXPECT_EQ(form->GetName(), "wire");
  ASSERT_NE(form->GetMiniGameCamera(), nullptr);
  // The camera is the first child, ahead of everything the scene adds.
  EXPECT_EQ(form->GetChildren().front(), form->GetMiniGameCamera());
  EXPECT_EQ(form->GetMiniGameCamera()->GetName(), "camera");
  ASSERT_NE(form->GetBorder(), nullptr);
  EXPECT_TRUE(form->HasBorder());
  EXPECT_EQ(form->GetBorder()->GetSort(), cMiniGameForm::kBorderSort);
  EXPECT_EQ(form->FindChildByPath("border/close")->GetSort(), cMiniGameForm::kBorderSort);
  EXPECT_FLOAT_EQ(form->GetBorder()->GetLocalMatrix()._43, cMiniGameForm::kBorderDepth);
  EXPECT_FLOAT_EQ(form->GetBorderBox().min.z, 0);
  EXPECT_FLOAT_EQ(form->GetBorderBox().max.z, 1);
  // A 720 x 540 border centred on 1024 x 768 spans x 152..872 and y 114..654; the box's z runs
  // 0..1 whatever the border's depth.
  EXPECT_FLOAT_EQ(form->GetBorderBox().min.x, 512 - 360);
  EXPECT_FLOAT_EQ(form->GetBorderBox().max.y, 384 + 270);
  auto* description = dynamic_cast<cGameText*>(form->FindChildByPath("border/description"));
  ASSERT_NE(description, nullptr);
  EXPECT_EQ(description->TextModel().GetText(), u"Puzzle: wire");
  EXPECT_FALSE(form->IsVisible());
}

// Without a border the box is the design screen, wherever the frame's viewport lies in the back
// buffer (a pillarbox moves it) when the minigame is made.
TEST_F(MiniGameFormGlTest, WithoutABorderTheBoxIsTheDesignScreen) {
  game.AddSceneResource("borderless", R"(<object name="piece"/>)");
  // The viewport is moved only while the minigame is built and then restored. This shows the box
  // comes from the design screen, not from the viewport in force at that time.
  game.Graphics().SetViewport(128, 0, 768, 576, 0, 1);
  auto* borderless = new cProbeMiniGame("borderless", game.Scene().GetDefaultCamera());
  game.Graphics().SetViewport(0, 0, 1024, 768, 0, 1);
  EXPECT_FALSE(borderless->HasBorder());
  const cAABB& box = borderless->GetBorderBox();
  EXPECT_FLOAT_EQ(box.min.x, 0);
  EXPECT_FLOAT_EQ(box.min.y, 0);
  EXPECT_FLOAT_EQ(box.max.x, 1024);
  EXPECT_FLOAT_EQ(box.max.y, 768);
}

TEST_F(MiniGameFormGlTest, OutsideClickIsIgnoredDuringTheGuardThenClosesWithEmptyResult) {
  Open();
  // Within kCloseGuard of opening, an outside click is ignored.
  game.Click(kOutsideX, kOutsideY);
  EXPECT_FALSE(IsClosing());
  game.RunFor(cMiniGameForm::kCloseGuard);
  // After the guard an inside click still does nothing; only the outside click closes.
  game.Click(kInsideX, kInsideY);
  EXPECT_FALSE(IsClosing());
  game.Click(kOutsideX, kOutsideY);
  EXPECT_TRUE(IsClosing());
  EXPECT_TRUE(WaitHidden());
  EXPECT_EQ(form->GetResult(), "");
  EXPECT_NE(game.Scene().GetTopModal(), form);
}

TEST_F(MiniGameFormGlTest, CloseButtonClosesWithEmptyResult) {
  Open();
  game.ClickObject("close");
  EXPECT_TRUE(WaitHidden());
  EXPECT_EQ(form->GetResult(), "");
}

TEST_F(MiniGameFormGlTest, SkipWorksOnlyOnceTheFillChargeHasRun) {
  Open();
  cGameObject* skip = form->FindChildByPath("border/skip");
  EXPECT_FALSE(skip->IsEnabled());
  // Halfway through the 1 s fill, the still-disabled skip button ignores a click.
  game.RunFor(0.5f);
  game.ClickObject(skip);
  EXPECT_FALSE(IsClosing());
  WaitForSkipReady();
  // The skip can be ready no earlier than the end of the fill's 1 s.
  EXPECT_GE(game.Time(), 1.0);
  EXPECT_TRUE(skip->IsEnabled());
  game.ClickObject(skip);
  EXPECT_TRUE(IsClosing());
  EXPECT_EQ(form->GetResult(), "win");
}

TEST_F(MiniGameFormGlTest, SpecialEffectIsPostedUnderTheRootAndOpensWithVictory) {
  cGameWindow* effect = GetMiniGameEffect();
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->GetParent(), game.Scene().GetRoot());
  // The effect has a fixed world placement, (394, 384, -1700), under the root rather than under
  // any minigame.
  EXPECT_FLOAT_EQ(effect->GetWorldMatrix()._41, 394);
  EXPECT_FLOAT_EQ(effect->GetWorldMatrix()._42, 384);
  EXPECT_FLOAT_EQ(effect->GetWorldMatrix()._43, -1700);
  EXPECT_EQ(effect->FindChild("sparkle")->GetSort(), 100);
  EXPECT_FALSE(effect->IsVisible());
  Open();
  // Playing "victory" returns its 0.5 s length and, by itself, sets the result to "win" and shows
  // the effect.
  EXPECT_FLOAT_EQ(form->PlaySound("victory"), 0.5f);
  EXPECT_EQ(form->GetResult(), "win");
  EXPECT_TRUE(effect->IsVisible());
}

// The jingle is 0.5 s; the effect fades in, works 0.5 s and fades out: about 1 s busy.
TEST_F(MiniGameFormGlTest, SolvedClosesWithWinAfterTheDelayAndTheEffect) {
  Open();
  game.Frame();
  const double solvedAt = game.Time();
  // The victory length is used as the delay passed to Solve.
  form->Solve(form->PlaySound("victory"));
  cGameWindow* effect = GetMiniGameEffect();
  game.RunFor(0.1f);
  game.Click(kOutsideX, kOutsideY);
  EXPECT_FALSE(IsClosing()) << "outside clicks are ignored once solved";
  ASSERT_TRUE(game.RunUntil([&] { return IsClosing(); }, 3));
  // Closing starts no sooner than the 0.5 s jingle plus the effect's 0.5 s of work.
  EXPECT_GE(game.Time() - solvedAt, 0.5 + 0.5);
  EXPECT_FALSE(effect->IsVisible() && effect->IsAnimating());
  EXPECT_EQ(form->GetResult(), "win");
}

TEST_F(MiniGameFormGlTest, ReopeningResetsTheResult) {
  Open();
  WaitForSkipReady();
  // Calling OnSkip directly, with no sender, acts like the skip button.
  form->OnSkip(nullptr);
  ASSERT_TRUE(WaitHidden());
  ASSERT_EQ(form->GetResult(), "win");
  Open();
  // Open clears the result and discharges the skip again.
  EXPECT_EQ(form->GetResult(), "");
  EXPECT_FALSE(form->IsSkipReady());
  EXPECT_FALSE(form->FindChildByPath("border/skip")->IsEnabled());
}

TEST_F(MiniGameFormGlTest, F3SolvesOnlyWithTheCheatFlag) {
  cSingletonList profiles;
  // The profile manager holds the cheat flag that F3 checks. It starts without the flag, so the
  // first F3 does nothing.
  auto* manager = new cProfileManager(profiles);
  Open();
  game.KeyPress(DIK_F3);
  EXPECT_FALSE(form->IsSolved());
  manager->SetCheat(true);
  game.KeyPress(DIK_F3);
  EXPECT_TRUE(form->IsSolved());
  // Once the cheat has solved it, closing begins within 0.1 s.
  EXPECT_TRUE(game.RunUntil([&] { return IsClosing(); }, 0.1f));
  EXPECT_EQ(form->GetResult(), "win");
}

TEST_F(MiniGameFormGlTest, OutsideClicksOnThePanelOrWithoutOneDoNotClose) {
  struct cCase {
    const char* name;
    std::function<void(cTestPanel&)> set;
  };
  const std::vector<cCase> cases = {
      {"on the panel", [](cTestPanel& p) { p.hit = true; }},
      {"on the hint button", [](cTestPanel& p) { p.hintHit = true; }},
      {"objectives shown", [](cTestPanel& p) { p.objectivesVisible = true; }},
      {"no panel", [](cTestPanel& p) { ClearPanelSeam(&p); }},
  };
  for (const cCase& entry : cases) {
    SCOPED_TRACE(entry.name);
    // Each case builds a separate panel and sets one flag on it, or passes it to ClearPanelSeam.
    // After the guard, the outside click must still leave the minigame open.
    cTestPanel probe;
    entry.set(probe);
    Open();
    game.RunFor(cMiniGameForm::kCloseGuard);
    game.Click(kOutsideX, kOutsideY);
    EXPECT_FALSE(IsClosing());
  }
}

// The hint button stays disabled while a minigame is open.
TEST_F(MiniGameFormGlTest, OpenAndCloseSwitchThePanelsHint) {
  Open();
  EXPECT_FALSE(panel.hintAllowed);
  form->Close();
  EXPECT_TRUE(panel.hintAllowed);
}

// "location1/need_code" is one line of the guide; a click after it ends the dialogue.
TEST_F(MiniGameFormGlTest, NeedCodePlaysTheDialogueAndGivesInputBackAfterIt) {
  auto* pageTurn = new cGameObject("effect", game.Scene().GetDefaultCamera());
  new cGameObject("target", new cGameObject("rt", pageTurn));
  auto* dialogs = new cDialogManager(pageTurn);
  game.Frame();
  dialogs->Open();
  Open();
  game.RunFor(cMiniGameForm::kCloseGuard);
  // NeedCode starts the location's dialogue, disables the minigame and keeps it off the top of the
  // modal stack until the dialogue ends.
  NeedCode(form, "location1");
  EXPECT_TRUE(dialogs->IsActive());
  EXPECT_FALSE(form->IsEnabled());
  EXPECT_NE(game.Scene().GetTopModal(), form);
  game.Click(kOutsideX, kOutsideY);
  EXPECT_FALSE(IsClosing()) << "a click while the dialogue plays";
  // The dialogue must be clicked through within 5 s. One frame later the minigame has input back,
  // is top modal again and the panel shows no tooltip.
  ASSERT_TRUE(ClickThroughDialogue(*dialogs, 5));
  game.Frame();
  EXPECT_TRUE(form->IsEnabled());
  EXPECT_EQ(game.Scene().GetTopModal(), form);
  EXPECT_EQ(panel.tooltip, u"");
  EXPECT_FALSE(IsClosing());
}

// Closed while the need-code dialogue plays (by the cheat key, say) and still disappearing when
// the dialogue ends: the minigame takes input again but stays off the modal stack, where, hidden,
// it would keep every click from the game.
TEST_F(MiniGameFormGlTest, AMinigameClosedDuringTheNeedCodeDialogueStaysOffTheModalStack) {
  // A 3 s "disappear" motion keeps the closing minigame visible after the dialogue ends, which
  // leaves time to check the modal stack.
  game.AddSceneResource("slow_close",
                        "<object name=\"timeline\" motion=\"tracks.hold\">"
                        "<add_motion name=\"disappear\" first=\"0\" last=\"1\" length=\"3\"/></object>");
  auto* slow = new cProbeMiniGame("slow_close", game.Scene().GetDefaultCamera());
  auto* pageTurn = new cGameObject("effect", game.Scene().GetDefaultCamera());
  new cGameObject("target", new cGameObject("rt", pageTurn));
  auto* dialogs = new cDialogManager(pageTurn);
  game.Frame();
  dialogs->Open();
  slow->Open();
  game.Frame();
  NeedCode(slow, "location1");
  // Closed while the dialogue holds it, so getting input back must not put it on the stack again.
  slow->Close();
  ASSERT_TRUE(ClickThroughDialogue(*dialogs, 2));
  game.Frame();
  ASSERT_TRUE(slow->IsVisible()) << "the dialogue ended while the minigame disappears";
  EXPECT_TRUE(slow->IsEnabled());
  EXPECT_NE(game.Scene().GetTopModal(), slow);
  ASSERT_TRUE(game.RunUntil([&] { return !slow->IsVisible(); }, 4));
  EXPECT_NE(game.Scene().GetTopModal(), slow);
}

TEST_F(MiniGameFormGlTest, BorderIsCollectedLastThroughTheOuterCamera) {
  Open();
  cDrawList list;
  cCamera* outer = game.Scene().GetDefaultDeviceCamera();
  cCamera* camera = outer;
  // camera is passed by reference, and collecting must hand the outer camera back unchanged.
  form->CollectForDrawing(list, camera);
  EXPECT_EQ(camera, outer);
  cCamera* own = &form->GetMiniGameCamera()->GetCamera();
  ASSERT_GE(list.size(), 4u);
  EXPECT_EQ(list.back().object->GetParent(), form->GetBorder()) << list.back().object->GetName();
  bool inBorder = false;
  for (const cDrawEntry& entry : list) {
    const bool isBorder = entry.object == form->GetBorder() || entry.object->GetParent() == form->GetBorder();
    SCOPED_TRACE(entry.object->GetName());
    EXPECT_FALSE(inBorder && !isBorder) << "an object after the border";
    inBorder = inBorder || isBorder;
    // Scene objects are drawn through the minigame's own camera, while the border and its children
    // use the outer camera and come after everything else.
    EXPECT_EQ(entry.camera, isBorder ? outer : own);
  }
  EXPECT_TRUE(inBorder);
}

TEST_F(MiniGameFormGlTest, MissingSceneKeepsOnlyTheCameraAndUnboundSoundsPlayNothing) {
  // The scene name has no resource, so only the camera is built.
  auto* empty = new cProbeMiniGame("no_such_minigame", game.Scene().GetDefaultCamera());
  ASSERT_EQ(empty->GetChildren().size(), 1u);
  EXPECT_EQ(empty->GetChildren().front()->GetName(), "camera");
  EXPECT_FALSE(empty->HasBorder());
  empty->Open();
  game.RunFor(0.5f);
  game.Click(kOutsideX, kOutsideY);
  EXPECT_EQ(empty->GetState(), cGameWindow::kWorking) << "no border: outside clicks do not close";
  EXPECT_TRUE(empty->IsSkipReady()) << "no fill: the charge completes at once";
  // A sound that was never bound plays for 0 s and never reports playing.
  EXPECT_FLOAT_EQ(empty->PlaySound("never_bound"), 0);
  EXPECT_FALSE(empty->IsSoundPlaying("never_bound"));
  empty->StopSound("never_bound", 0);
}

// Solved but still waiting: the close button gives an empty result, unless "victory" has played.
TEST_F(MiniGameFormGlTest, CloseButtonWhileWaitingAfterSolvingKeepsTheResultSoFar) {
  for (const bool victory : {false, true}) {
    SCOPED_TRACE(victory);
    Open();
    // Without "victory" a 1.0 s delay is passed instead. The close button during the wait keeps
    // the result so far, which is "win" only when the jingle has set it.
    form->Solve(victory ? form->PlaySound("victory") : 1.0f);
    game.ClickObject("close");
    ASSERT_TRUE(WaitHidden());
    EXPECT_EQ(form->GetResult(), victory ? "win" : "");
  }
}
