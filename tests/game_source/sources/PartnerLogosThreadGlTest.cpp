#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/directx/mesh/cMeshInstance.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "source/windows/cGameLogo.h"
#include "sources/KDXFeatures.h"
#include "support/DebugCapture.h"
#include "support/HeldTexture.h"
#include "support/cHeadlessGame.h"
#include "support/cScriptedLoadingScreen.h"

namespace {

using PartnerLogosThreadTest = testing::Test;

// The logo as the player sees it: its name, and the texture its "logo" shows when a partner one.
std::string Shown(cGameWindow* window) {
  cGameObject* logo = window->FindChildRecursive("logo");
  if (logo == nullptr || logo->GetModel() == nullptr) return window->GetName();
  const std::string texture = logo->GetModel()->GetMeshInstance()->GetSubsets()[0].GetTextureName(0);
  return texture.rfind("splash", 0) == 0 ? window->GetName() + ":" + texture : window->GetName();
}

std::vector<std::string> LinesWith(const std::string& text, const std::string& part) {
  std::vector<std::string> lines;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    lines.push_back(text.substr(at, text.find('\n', at) - at));
  }
  return lines;
}

}  // namespace

// The full partner edition: the loading screen shows the partner logos (last record first), then
// the portal and studio logos, then itself, each logo closing itself when its time is up.
TEST_F(PartnerLogosThreadTest, PartnerEditionShowsItsLogosLastRecordFirstAndEndsOnTheLoadingScreen) {
  std::vector<std::unique_ptr<cHeldTexture>> textures;
  for (const char* name : {"splash", "splash1", "splash2"}) {
    textures.push_back(std::make_unique<cHeldTexture>(name, SolidPng(0xFF806040u)));
  }
  cHeadlessGame game;
  // The dialogs' texts find their font, so the loading thread writes no log line into the capture.
  game.TextRenderer().RegisterFont(0, "demo_font");
  cDebugCapture log;
  std::vector<LogoRecord> records;
  GetKDXFeatures()->BuildLogoList(records);
  auto* screen = new cScriptedLoadingScreen(game.Scene().GetDefaultCamera(), {1.0f});
  screen->SetupLogos(true, records);
  screen->AllowAll();
  screen->Resume();

  std::vector<cGameWindow*> windows(screen->GetLogos().begin(), screen->GetLogos().end());
  windows.push_back(screen);
  std::vector<std::string> shown;
  std::vector<bool> seen(windows.size(), false);
  const auto noteShown = [&] {
    for (size_t i = 0; i < windows.size(); ++i) {
      if (seen[i] || !windows[i]->IsVisible()) continue;
      seen[i] = true;
      shown.push_back(Shown(windows[i]));
    }
  };
  noteShown();
  EXPECT_TRUE(game.RunUntil([&] {
    noteShown();
    return seen.back();
  }, 10));
  EXPECT_EQ(shown, (std::vector<std::string>{"kdx_logo:splash2", "kdx_logo:splash1", "portal_logo",
                                             "zembra_logo_splash", "loading"}));
  EXPECT_NE(log.Text().find("Logos total: 4"), std::string::npos);
  EXPECT_NE(log.Text().find("Starting from \"kdx_logo\""), std::string::npos);
  EXPECT_EQ(LinesWith(log.Text(), "Setting logo texture"),
            (std::vector<std::string>{"Setting logo texture \"splash1\"", "Setting logo texture \"splash2\""}));
  EXPECT_EQ(LinesWith(log.Text(), "Proceeding to"),
            (std::vector<std::string>{"Proceeding to \"kdx_logo\"", "Proceeding to \"portal_logo\"",
                                      "Proceeding to \"zembra_logo_splash\"", "Proceeding to \"loading\""}));
  // The screen closes once the loading thread, running in real time, has finished.
  WaitForWorker([&] { return screen->IsLoaded(); });
  EXPECT_TRUE(game.RunUntil([&] { return game.Find(cGameLoadingScreenBase::kObjectName) == nullptr; }, 3));
}
