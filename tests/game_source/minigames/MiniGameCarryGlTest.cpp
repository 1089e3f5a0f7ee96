// What the carry-and-drag minigames share with every minigame: the border's rules, and a camera
// that scissors their play to one area of the scene.

#include <filesystem>

#include "CarryGameFixture.h"
#include "minigames/cMiniGameFingers.h"
#include "platform/crt/CrtRandom.h"
#include "source/impl/cGameCamera.h"
#include "support/PixelExpect.h"
#include "support/cMiniGameHost.h"

namespace {

struct cCarryGame {
  const char* name;
  // The object whose area the minigame's camera scissors to.
  const char* area;
};

// gtest uses this to print a parameter, showing just the minigame's name.
void PrintTo(const cCarryGame& game, std::ostream* out) { *out << game.name; }

class MiniGameCarryGlTest : public cCarryGameTest, public testing::WithParamInterface<cCarryGame> {
 protected:
  void SetUp() override {
    // Seeded before each opening, so every test starts the minigame from the same random state.
    CrtSeedRandom(5);
    minigame = Open<cMiniGameForm>(GetParam().name);
    ASSERT_NE(minigame, nullptr);
  }
  bool WaitHidden() {
    return game.RunUntil([&] { return !minigame->IsVisible(); }, 2);
  }
  // One frame after Open lets the reopened minigame update before the next click.
  void Reopen() {
    minigame->Open();
    game.Frame();
  }
  // The file-name prefix keeps this suite's screenshots apart from the others.
  cRenderImage Shoot(const std::string& name) {
    return SaveMiniGameScreenshot(game, "MiniGameCarryGlTest_" + name);
  }

  cMiniGameForm* minigame = nullptr;
};

}  // namespace

// Set on the device camera directly, the box outlives the camera's updates.
TEST_P(MiniGameCarryGlTest, ItsCameraStillScissorsToItsAreaAfterAFrame) {
  // A quarter second of play means the camera has been through several updates before the box is
  // compared.
  game.RunFor(0.25f);
  Shoot(GetParam().name);
  cGameObject* area = minigame->FindChild(GetParam().area);
  ASSERT_NE(area, nullptr);
  // The area's world box is recomputed so the comparison uses its current bounds.
  area->UpdateWorldBounds();
  const cCamera& camera = minigame->GetMiniGameCamera()->GetCamera();
  EXPECT_TRUE(camera.IsScissorFromClipBox());
  EXPECT_TRUE(camera.IsScissorEnabled());
  EXPECT_FLOAT_EQ(camera.GetClipBox().min.x, area->GetWorldBox().min.x);
  EXPECT_FLOAT_EQ(camera.GetClipBox().min.y, area->GetWorldBox().min.y);
  EXPECT_FLOAT_EQ(camera.GetClipBox().max.x, area->GetWorldBox().max.x);
  EXPECT_FLOAT_EQ(camera.GetClipBox().max.y, area->GetWorldBox().max.y);
  // Only x and y come from the area; in depth the clip box spans 0 to 1.
  EXPECT_FLOAT_EQ(camera.GetClipBox().min.z, 0);
  EXPECT_FLOAT_EQ(camera.GetClipBox().max.z, 1);
}

TEST_P(MiniGameCarryGlTest, CloseGivesNothingSkipGivesWinAndAnOutsideClickGivesNothing) {
  game.ClickObject(minigame->FindChildByPath("border/close"));
  ASSERT_TRUE(WaitHidden());
  EXPECT_EQ(minigame->GetResult(), "");
  Reopen();
  ASSERT_TRUE(game.RunUntil([&] { return minigame->IsSkipReady(); }, 2));
  game.ClickObject(minigame->FindChildByPath("border/skip"));
  ASSERT_TRUE(WaitHidden());
  EXPECT_EQ(minigame->GetResult(), "win");
  Reopen();
  // The close guard must run out after reopening, or the outside click would not close the
  // minigame.
  game.RunFor(cMiniGameForm::kCloseGuard);
  // (60, 60) lies outside every border of this group.
  game.Click(60, 60);
  ASSERT_TRUE(WaitHidden());
  EXPECT_EQ(minigame->GetResult(), "");
}

// Three of the games scissor to a child named "background"; the fan uses "back".
INSTANTIATE_TEST_SUITE_P(CarryGames, MiniGameCarryGlTest,
                         testing::Values(cCarryGame{"fingers", "background"},
                                         cCarryGame{"device", "background"}, cCarryGame{"fan", "back"},
                                         cCarryGame{"key", "background"}),
                         [](const testing::TestParamInfo<cCarryGame>& info) {
                           // Each test's name is the minigame's name, so every instance is
                           // distinct and readable.
                           return std::string(info.param.name);
                         });

using MiniGameCarryFingersGlTest = cCarryGameTest;

// Drawn through the scissored camera, the half of a piece beyond the background does not show.
TEST_F(MiniGameCarryFingersGlTest, FingersShowNothingOfAPieceBeyondTheBackground) {
  auto* fingers = Open<cMiniGameFingers>("fingers");
  ASSERT_NE(fingers, nullptr);
  cGameObject* background = fingers->FindChild("background");
  background->UpdateWorldBounds();
  // The background's right edge, in world x.
  const float edge = background->GetWorldBox().max.x;
  cGameObject* piece = fingers->GetPieces()[0];
  D3DXMATRIX straddling = piece->GetWorldMatrix();
  // Only the translation changes: the piece's centre moves onto the edge at height 384, half
  // inside the background and half outside.
  straddling._41 = edge;
  straddling._42 = 384;
  piece->SetWorldMatrix(straddling);
  game.RunFor(0.25f);
  const cRenderImage screen = SaveScreenshot("MiniGameCarryGlTest_fingers_clipped");
  // Image rows count down from the top while world y counts up from the bottom, hence the flip.
  auto at = [&](float x, float y) {
    return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y));
  };
  // (60, 60) lies outside the minigame, so its colour serves as the cleared background.
  const uint32_t clear = at(60, 60);
  EXPECT_NE(at(edge - 10, 384), clear) << "the piece's inner half";
  EXPECT_EQ(at(edge + 10, 384), clear) << "its outer half is cut off";
  // 25 past the edge is still clear, so the clipping is not just a thin rim.
  EXPECT_EQ(at(edge + 25, 384), clear);
}

// Opened by a scenario's "game" command and solved, the fingers send the scenario down its "win"
// branch.
TEST_F(MiniGameCarryFingersGlTest, FingersSolvedInAScenarioTakeItsWinBranch) {
  cMiniGameHost host(game, "fingers");
  auto* fingers = dynamic_cast<cMiniGameFingers*>(host.MiniGame());
  ASSERT_NE(fingers, nullptr);
  ASSERT_TRUE(game.RunUntil([&] { return fingers->GetState() == cGameWindow::kWorking; }, 1));
  // The kth piece goes into the kth slot; this pairing solves the game.
  for (size_t k = 0; k < fingers->GetPieces().size(); ++k) {
    game.ClickObject(fingers->GetPieces()[k]);
    game.ClickObject(fingers->GetSlots()[k]);
  }
  EXPECT_TRUE(fingers->IsSolved());
  // The host has not finished yet on the solving click; it finishes within the next 2 s.
  EXPECT_FALSE(host.IsFinished());
  ASSERT_TRUE(game.RunUntil([&] { return host.IsFinished(); }, 2));
  EXPECT_EQ(host.Result(), "win");
}
