#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/input/KeyCodes.h"
#include "platform/render/D3dxMath.h"
#include "source/directx/cCamera.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/texture/cResourceITexture.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameText.h"
#include "source/impl/cGameScene.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cGameLogo.h"
#include "source/windows/cGameMainMenu.h"
#include "source/windows/cMessageBoxYesNo.h"
#include "sources/win32/cWin32Application.h"
#include "sources/KDXFeatures.h"
#include "sources/cGameApp.h"
#include "sources/cGameProgress.h"
#include "sources/cGameScreen.h"
#include "support/DebugCapture.h"
#include "support/cBootedGame.h"
#include "support/cScriptedLoadingScreen.h"

namespace {

using GameStartThreadTest = testing::Test;

// Where the camera puts a world point: x and y from -1 to 1 over the screen, z from 0 to 1.
D3DXVECTOR3 Projected(const cCamera& camera, const D3DXVECTOR3& point) {
  D3DXMATRIX viewProjection;
  D3DXMatrixMultiply(&viewProjection, &camera.GetView(), &camera.GetProjection());
  D3DXVECTOR4 out;
  D3DXVec3Transform(&out, &point, &viewProjection);
  return {out.x / out.w, out.y / out.w, out.z / out.w};
}

void ExpectProjected(const cCamera& camera, const D3DXVECTOR3& point, const D3DXVECTOR3& expected) {
  const D3DXVECTOR3 projected = Projected(camera, point);
  EXPECT_NEAR(projected.x, expected.x, 1e-5);
  EXPECT_NEAR(projected.y, expected.y, 1e-5);
  EXPECT_NEAR(projected.z, expected.z, 1e-5);
}

}  // namespace

// The game's steps, one by one over the harness's services, each changing what it should and
// in the entry's order: the profiles keep progress records of version 18; the chapter font is
// held; culling goes on before the application is made; the text renderer takes the design
// rectangle; the camera looks at the design screen from z -1800 and the cursor is the system
// arrow; the game screen starts its logos and its thread.
TEST_F(GameStartThreadTest, StartUpStepsRunInTheEntrysOrder) {
  cBootedGame booted(cBootedGame::kManualSteps);
  cHeadlessGame& game = booted.game;
  cGameStartup& startup = booted.startup;

  startup.StartProfiles();
  ASSERT_TRUE(booted.profiles->Create(u"Anna"));
  ASSERT_TRUE(booted.profiles->Select(u"Anna"));
  EXPECT_NE(currentProgress, nullptr);
  const std::string list = cTempFolder::ReadFile(booted.folder.ListPath());
  ASSERT_GE(list.size(), 8u);
  EXPECT_EQ(list.substr(4, 4), std::string("\x12\0\0\0", 4)) << "version 18";
  // The harness has registered the game's kinds once already; the entry's step appends them again.
  const cObjectFactory& factory = game.Scene().GetFactory();
  const int before = int(factory.GetCreatorCount());
  startup.RegisterObjectKinds();
  EXPECT_EQ(factory.FindKind("light"), before);
  EXPECT_EQ(factory.FindKind("inventory"), before + 1);
  EXPECT_EQ(factory.FindKind("character"), before + 2);

  startup.StartPartnerFeatures();
  EXPECT_TRUE(KDXFeatures::IsAlive());
  EXPECT_FALSE(startup.GetChapterFont());
  startup.HoldChapterFont();
  ASSERT_TRUE(startup.GetChapterFont());
  EXPECT_EQ(startup.GetChapterFont()->Name(), "font_chapter");

  EXPECT_FALSE(game.Scene().IsCulling());
  startup.TurnCullingOn();
  EXPECT_TRUE(game.Scene().IsCulling());
  EXPECT_EQ(gameApp, nullptr);
  startup.MakeGameApp();
  EXPECT_EQ(gameApp, startup.GetApp());

  cDirectXGraphicsText& renderer = game.TextRenderer();
  renderer.layoutRect = {0, 0, 1, 1};
  renderer.textEffect = nullptr;
  startup.StartTextRenderer();
  EXPECT_EQ(renderer.layoutRect.right, 1024);
  EXPECT_EQ(renderer.layoutRect.bottom, 768);
  EXPECT_EQ(renderer.layoutRect.left + renderer.layoutRect.top, 0);
  ASSERT_TRUE(renderer.textEffect);
  EXPECT_EQ(renderer.textEffect->Name(), "default");

  cCamera& camera = *game.Scene().GetDefaultDeviceCamera();
  camera.SetOrtho(0, 0, 10, 10, 1, 5);
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  camera.SetView(identity);
  game.Cursors().Show(false);
  game.CursorHost().given.clear();
  startup.StartMainCamera();
  ExpectProjected(camera, {0, 0, 0}, {-1, -1, 1799.0f / 1999});
  ExpectProjected(camera, {1024, 768, 200}, {1, 1, 1.0f});
  ExpectProjected(camera, {512, 384, -1799}, {0, 0, 0});
  EXPECT_TRUE(game.Cursors().IsShown());
  EXPECT_TRUE(game.Cursors().IsUsingWindowsArrow());
  ASSERT_FALSE(game.CursorHost().given.empty());
  EXPECT_EQ(game.CursorHost().given.back(), game.CursorHost().arrow);

  startup.MakeGameScreen();
  auto* screen = dynamic_cast<cGameScreen*>(game.Find(cGameLoadingScreenBase::kObjectName));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->GetParent(), game.Scene().GetDefaultCamera());
  ASSERT_EQ(screen->GetLogos().size(), 1u) << "the demo is no partner edition";
  EXPECT_EQ(screen->GetLogos()[0]->GetName(), "zembra_logo");
  EXPECT_TRUE(screen->GetLogos()[0]->IsVisible());
  WaitForWorker([&] { return screen->IsLoaded(); });
  EXPECT_EQ(screen->GetStep(), cGameScreen::kStepCount + 1);
}

// Without "font_chapter" the reference stays empty and nothing is logged.
TEST_F(GameStartThreadTest, MissingChapterFontLeavesAnEmptyReference) {
  cBootedGame booted(cBootedGame::kManualSteps);
  cResourceITexture* font = cResourceITexture::LookupResource(cGameStartup::kChapterFont);
  ASSERT_NE(font, nullptr);
  font->Unregister();
  cDebugCapture log;
  booted.startup.HoldChapterFont();
  font->Register();
  EXPECT_FALSE(booted.startup.GetChapterFont());
  EXPECT_EQ(log.Text(), "");
}

// The whole boot: the logo, the loading screen, then the main menu built into the page-turn
// overlay; without profiles it asks for a name, the typed name becomes the current player and the
// welcome line greets them; quitting with yes ends the main loop.
TEST_F(GameStartThreadTest, BootsToTheMainMenuWhichAsksForAPlayerName) {
  cBootedGame booted;
  cHeadlessGame& game = booted.game;
  ASSERT_TRUE(booted.RunUntilMainMenu());
  auto* menu = dynamic_cast<cGameMainMenu*>(booted.MainMenu());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(gameApp->GetMenuHolder().GetForm(), menu);
  ASSERT_NE(menu->GetOverlay(), nullptr) << "built into page_rotate";
  EXPECT_EQ(GetPageTurnWindow()->GetParent(), game.Scene().GetDefaultCamera());
  EXPECT_EQ(gameApp->GetMapEffect()->GetParent(), game.Scene().GetDefaultCamera());
  EXPECT_EQ(gameApp->GetMapHolder().GetParent(), gameApp->GetMapEffect()->FindChildByPath("rt/target"));

  ASSERT_TRUE(game.RunUntil([] { return GetEditBoxDialog()->GetState() == cGameWindow::kWorking; }, 2));
  game.Render();
  const cRenderImage picture = game.Screenshot();
  picture.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "BootedMainMenu.png").string());
  for (uint8_t key : {DIK_A, DIK_N, DIK_N}) game.KeyPress(key);
  game.KeyPress(DIK_RETURN);
  EXPECT_TRUE(game.RunUntil([&] { return booted.profiles->GetCurrentName() == u"ann"; }, 2));
  auto* welcome = dynamic_cast<cGameText*>(menu->GetWelcomeText());
  ASSERT_NE(welcome, nullptr);
  EXPECT_TRUE(game.RunUntil([&] { return welcome->TextModel().GetText() == u"Welcome, ann!"; }, 2));

  game.RunFor(0.5f);
  game.ClickObject(menu->FindChildRecursive("quit"));
  ASSERT_TRUE(game.RunUntil([] { return GetMessageBoxYesNo()->GetState() == cGameWindow::kWorking; }, 2));
  game.ClickObject(GetMessageBoxYesNo()->FindChildRecursive("yes"));
  EXPECT_TRUE(GetApplication()->IsQuitRequested());
}
