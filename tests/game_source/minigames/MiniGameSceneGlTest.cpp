#include <gtest/gtest.h>

#include <filesystem>

#include "minigames/cMiniGameFactory.h"
#include "minigames/cMiniGameForm.h"
#include "source/impl/cGameScene.h"
#include "support/PixelExpect.h"
#include "support/cHeadlessGame.h"

// The wire minigame drawn through its own camera: the border's rim (opaque, 0xFF806040) frames a
// clear middle in which the cutter and the wire show; outside the border the screen stays clear.
TEST(MiniGameSceneGlTest, WireShowsItsObjectsInsideTheBordersRim) {
  cHeadlessGame game;
  cMiniGameForm* wire = CreateMiniGame("wire", game.Scene().GetDefaultCamera());
  ASSERT_NE(wire, nullptr);
  game.Frame();
  wire->Open();
  game.RunFor(0.5f);
  game.Render();
  const cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "MiniGameSceneGlTest.png").string());
  auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
  EXPECT_LE(MaxChannelDifference(at(512 - 360 + 10, 384), 0xFF806040u), 8) << "the rim on the left";
  EXPECT_LE(MaxChannelDifference(at(512, 384 + 270 - 10), 0xFF806040u), 8) << "the rim at the top";
  EXPECT_GT(MaxChannelDifference(at(300, 300), 0xFF806040u), 8) << "the middle is clear";
  EXPECT_NE(at(512, 460), at(50, 50)) << "the cutter shows";
}
