#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "source/directx/mesh/cMeshInstance.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "source/windows/cGameLogo.h"
#include "support/DebugCapture.h"
#include "support/FakeInput.h"
#include "support/HeldTexture.h"
#include "support/MathExpect.h"
#include "support/cHeadlessGame.h"

namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// The demo's logos fade in over 0.25 s, work 1 s and fade out over 0.25 s on both channels; the
// next window here is a plain window without animations, so it works from its first update on.
class GameLogoGlTest : public testing::Test {
 protected:
  cGameLogo* MakeLogo(const std::string& name, const std::string& texture = "") {
    auto* logo = new cGameLogo({name, texture}, next);
    game.Frame();
    EXPECT_EQ(logo->GetParent(), game.Scene().GetDefaultCamera()) << "posted, attached at the next update";
    return logo;
  }
  void OpenAndRunUntil(cGameLogo* logo, int32_t state) {
    logo->Open();
    EXPECT_TRUE(game.RunUntil([&] { return logo->GetState() == state; }, 2));
  }
  // The left button goes down in a frame that takes no time, so the animations stand where the
  // click found them.
  void PressWithoutTime() {
    game.Input().system->mouse->Press(cHeadlessGame::kLeftButton);
    game.Frame(0);
    game.Input().system->mouse->Release(cHeadlessGame::kLeftButton);
    game.Frame(0);
    game.Frame(0);
  }
  cGameObject* LogoChild(cGameLogo* logo) { return logo->FindChildRecursive("logo"); }
  cMeshSubset& FirstSubset(cGameLogo* logo) { return LogoChild(logo)->GetModel()->GetMeshInstance()->GetSubsets()[0]; }

  // Declared before the game: the scene lets go of them first.
  std::vector<std::unique_ptr<cHeldTexture>> textures;
  cHeadlessGame game;
  cGameWindow* next = new cGameWindow("next_window", game.Scene().GetDefaultCamera());
  cDebugCapture log;
};

}  // namespace

TEST_F(GameLogoGlTest, LogoIsBuiltFromItsSceneInFrontOfTheCameraAndMarksTheNextWindow) {
  cGameLogo* logo = MakeLogo("zembra_logo");
  EXPECT_FALSE(logo->IsVisible());
  EXPECT_EQ(logo->GetNext(), next);
  EXPECT_EQ(next->GetString("logo_end"), "false");
  D3DXMATRIX placement;
  D3DXMatrixTranslation(&placement, 0, 0, cGameLogo::kDepth);
  ExpectMatrixNear(logo->GetLocalMatrix(), placement, 0);
  ASSERT_NE(LogoChild(logo), nullptr);
  EXPECT_EQ(FirstSubset(logo).GetTextureName(0), "logos_zembra_logo");
}

// Clicks before the logo has been shown for 0.3 s are lost; the first later one closes it and opens
// the next window in the same frame; clicks while it disappears or after do nothing more.
TEST_F(GameLogoGlTest, ClickSkipsTheLogoOnlyAfterTheDelayAndOpensTheNextWindowAtOnce) {
  cGameLogo* logo = MakeLogo("zembra_logo");
  game.RunFor(1);
  EXPECT_FLOAT_EQ(logo->GetSkipTimer(), cGameLogo::kSkipDelay) << "a hidden logo's timer stands";

  logo->Open();
  game.Click(512, 384);
  EXPECT_GT(logo->GetSkipTimer(), 0);
  EXPECT_EQ(logo->GetState(), cGameWindow::kAppear);
  EXPECT_EQ(next->GetState(), cGameWindow::kHidden);

  game.RunUntil([&] { return logo->GetSkipTimer() < 0; }, 1);
  ASSERT_EQ(logo->GetState(), cGameWindow::kWorking);
  game.PressLeftAt(512, 384);
  EXPECT_EQ(logo->GetState(), cGameWindow::kDisappear);
  EXPECT_TRUE(next->IsVisible()) << "opened in the click's frame";
  EXPECT_NE(next->GetState(), cGameWindow::kHidden);
  EXPECT_EQ(next->GetString("logo_end"), "false");
  game.ReleaseLeft();

  // Clicked this early in "working", the logo disappears from near the end of "disappear".
  EXPECT_EQ(Count(log.Text(), "Proceeding to \"next_window\""), 1u);
  EXPECT_TRUE(game.RunUntil([&] { return logo->GetState() == cGameWindow::kDone; }, 1));
  EXPECT_FALSE(logo->IsVisible()) << "hidden, not deleted";
  EXPECT_EQ(next->GetString("logo_end"), "true");
  game.Click(512, 384);
  EXPECT_EQ(logo->GetState(), cGameWindow::kDone);
  EXPECT_EQ(Count(log.Text(), "Proceeding to"), 1u);
}

// Clicked 30 % into "working", the logo plays "disappear" from 70 % on both channels.
TEST_F(GameLogoGlTest, ClickMidAnimationStartsDisappearAtTheMirroredPointOnBothChannels) {
  cGameLogo* logo = MakeLogo("zembra_logo");
  OpenAndRunUntil(logo, cGameWindow::kWorking);
  game.Frame(0.3f);
  ASSERT_NEAR(logo->ObjectAnimation().GetMaxCurrentTime(), 0.3f, 1e-4);
  ASSERT_NEAR(logo->ModelAnimation().GetMaxPlayingTime(), 0.3f, 1e-4);
  ASSERT_NEAR(logo->ObjectAnimation().GetMaxCurrentLength(), 1.0f, 1e-4);

  PressWithoutTime();
  ASSERT_EQ(logo->GetState(), cGameWindow::kDisappear);
  EXPECT_TRUE(logo->ObjectAnimation().IsMotionPlaying("disappear"));
  EXPECT_NEAR(logo->ObjectAnimation().GetMotionTime("disappear"), 0.7f * 0.25f, 1e-4);
  cGraphicsModel* model = LogoChild(logo)->GetModel();
  ASSERT_TRUE(model->IsPlayingName("disappear"));
  EXPECT_NEAR(model->GetTime() / model->GetLength(), 0.7f, 1e-3);

  // A click while it disappears changes nothing: the fade goes on from where it was.
  PressWithoutTime();
  EXPECT_EQ(logo->GetState(), cGameWindow::kDisappear);
  EXPECT_NEAR(logo->ObjectAnimation().GetMotionTime("disappear"), 0.7f * 0.25f, 1e-4);
  EXPECT_NEAR(model->GetTime() / model->GetLength(), 0.7f, 1e-3);
  EXPECT_EQ(Count(log.Text(), "Proceeding to \"next_window\""), 1u);
}

// A logo whose scene is missing has no children: it closes as soon as it works, without a click.
TEST_F(GameLogoGlTest, LogoWithoutSceneIsPassedOverWithoutAClick) {
  cGameLogo* logo = MakeLogo("no_such_logo");
  EXPECT_TRUE(logo->GetChildren().empty());
  logo->Open();
  EXPECT_TRUE(game.RunUntil([&] { return logo->GetState() == cGameWindow::kDone; }, 0.1f));
  EXPECT_NE(next->GetState(), cGameWindow::kHidden);
  EXPECT_EQ(next->GetString("logo_end"), "true");
  EXPECT_EQ(Count(log.Text(), "Proceeding to \"next_window\""), 1u);
}

// The texture goes to layer 0 of the first subset of "logo" and is what the working logo shows;
// an empty reference is logged and changes nothing.
TEST_F(GameLogoGlTest, SetTextureReplacesTheLogoMeshTextureAndAnEmptyOneIsLogged) {
  textures.push_back(std::make_unique<cHeldTexture>("logo_green", SolidPng(0xFF00C000u)));
  cGameLogo* logo = MakeLogo("kdx_logo");
  logo->SetTexture(cTextureResourceRef());
  EXPECT_EQ(Count(log.Text(), "GameLogo: texture not found"), 1u);
  EXPECT_EQ(FirstSubset(logo).GetTextureName(0), "logos_kdx_logo");

  cTextureResourceRef texture;
  texture.Assign("logo_green");
  logo->SetTexture(texture);
  EXPECT_EQ(FirstSubset(logo).GetTextureName(0), "logo_green");

  OpenAndRunUntil(logo, cGameWindow::kWorking);
  game.Frame();
  game.Render();
  const cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "GameLogoGlTest.png").string());
  const auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
  EXPECT_TRUE(screen.PixelNear(512, 384, 0xFF00C000u, 8)) << std::hex << at(512, 384);
  EXPECT_EQ(at(100, 100), 0xFF000000u) << "outside the logo";
}
