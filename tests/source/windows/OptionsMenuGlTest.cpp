#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "source/core/PropertyText.h"
#include "source/core/cConfig.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cCursorManager.h"
#include "source/impl/cGameScene.h"
#include "source/windows/cOptionsMenu.h"
#include "sources/win32/cWin32Application.h"
#include "support/DesktopStandIn.h"
#include "support/cHeadlessGame.h"
#include "support/cResetProbe.h"

namespace {

using Strings = std::vector<std::string>;

constexpr int kCompressedFormat = 10;
constexpr int kFullColourFormat = 2;

// Every path the window binds, below the window.
const char* const kPaths[] = {"window_options/sound",
                              "window_options/music",
                              "window_options/fullscreen",
                              "window_options/help",
                              "window_options/to_main_menu",
                              "window_options/low_quality",
                              "window_options/close",
                              "window_options/sound/plus",
                              "window_options/sound/minus",
                              "window_options/music/plus",
                              "window_options/music/minus"};

// The options window of the demo on a desktop a window fits (unless a test makes its own game),
// with the events it fires noted with the state the window was in.
class OptionsMenuGlTest : public testing::Test {
 public:
  static std::unique_ptr<cHeadlessGame> MakeGame() {
    auto game = std::make_unique<cHeadlessGame>();
    game->TextRenderer().RegisterFont(0, "demo_font");
    return game;
  }

  cOptionsMenu* OpenMenu(const std::string& scene = "options") {
    auto* menu = new cOptionsMenu(scene, game->Scene().GetDefaultCamera());
    BindNamed(menu);
    game->Frame();
    menu->Open();
    EXPECT_TRUE(game->RunUntil([&] { return menu->GetState() == cGameWindow::kWorking; }, 1));
    return menu;
  }
  // Notes the event, then the state the window was in when it fired.
  void Note(cGameObject* sender) {
    auto* menu = dynamic_cast<cOptionsMenu*>(sender);
    noted.push_back(menu == nullptr ? "no window" : menu->GetState() == cGameWindow::kWorking ? "working" : "closing");
  }
  void BindNamed(cOptionsMenu* menu) {
    menu->SetEventHandler("help", MakeDelegate(this, &OptionsMenuGlTest::NoteHelp));
    menu->SetEventHandler("back_to_mmenu", MakeDelegate(this, &OptionsMenuGlTest::NoteBack));
    menu->SetEventHandler("close", MakeDelegate(this, &OptionsMenuGlTest::NoteClose));
  }
  void NoteHelp(cGameObject* sender) { NoteAs("help", sender); }
  void NoteBack(cGameObject* sender) { NoteAs("back_to_mmenu", sender); }
  void NoteClose(cGameObject* sender) { NoteAs("close", sender); }
  void NoteAs(const std::string& event, cGameObject* sender) {
    noted.push_back(event);
    Note(sender);
  }

  static std::string Key(const char* key) { return GetConfig()->Get(key); }
  static void SetKey(const char* key, const std::string& text) { GetConfig()->Set(key, text); }
  static int Cur(cOptionsMenu* menu, const char* path) { return std::stoi(menu->FindChildByPath(path)->GetString("cur")); }
  void Click(cOptionsMenu* menu, const std::string& path) { game->ClickObject(menu->FindChildByPath(path)); }

  cDesktopStandIn desktop{1920, 1080};
  std::unique_ptr<cHeadlessGame> game = MakeGame();
  Strings noted;
};

}  // namespace

// The demo's windows hold every bound child but the buttons their owners do not answer: help in
// both, the way back to the main menu in the main menu's.
TEST_F(OptionsMenuGlTest, BothScenesHoldTheBoundChildrenTheirOwnersAnswer) {
  const struct {
    const char* scene;
    Strings leftOut;
  } scenes[] = {{"options", {"window_options/help", "window_options/to_main_menu"}},
                {"in_game_options", {"window_options/help"}}};
  for (const auto& c : scenes) {
    SCOPED_TRACE(c.scene);
    auto* menu = new cOptionsMenu(c.scene, game->Scene().GetDefaultCamera());
    EXPECT_EQ(menu->GetName(), "Options Menu");
    for (const char* path : kPaths) {
      const bool missing = std::find(c.leftOut.begin(), c.leftOut.end(), path) != c.leftOut.end();
      EXPECT_EQ(menu->FindChildByPath(path) == nullptr, missing) << path;
    }
    game->Frame();
    EXPECT_EQ(menu->GetParent(), game->Scene().GetDefaultCamera()) << "posted under the parent";
  }
}

// The volumes open as whole percents and are written back so; 0.53 must not come back as 52.
TEST_F(OptionsMenuGlTest, VolumesOpenAsWholePercentsAndStepByTenWithinTheRange) {
  SetKey("sound_volume", "0.555");
  SetKey("music_volume", "0.53");
  cOptionsMenu* menu = OpenMenu();
  EXPECT_EQ(Cur(menu, "window_options/sound"), 55);
  EXPECT_EQ(Cur(menu, "window_options/music"), 53);
  EXPECT_EQ(Key("sound_volume"), "0.550000");
  EXPECT_EQ(Key("music_volume"), "0.530000");

  const struct {
    const char* button;
    int sound, music;
    const char* soundKey;
  } steps[] = {
      {"window_options/sound/plus", 65, 53, "0.650000"},   {"window_options/sound/plus", 75, 53, "0.750000"},
      {"window_options/sound/plus", 85, 53, "0.850000"},   {"window_options/sound/plus", 95, 53, "0.950000"},
      {"window_options/sound/plus", 100, 53, "1.000000"},  {"window_options/sound/plus", 100, 53, "1.000000"},
      {"window_options/music/minus", 100, 43, "1.000000"}, {"window_options/sound/minus", 90, 43, "0.900000"},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.button);
    Click(menu, step.button);
    EXPECT_EQ(Cur(menu, "window_options/sound"), step.sound);
    EXPECT_EQ(Cur(menu, "window_options/music"), step.music);
    EXPECT_EQ(Key("sound_volume"), step.soundKey);
  }
  menu->FindChildByPath("window_options/music")->SetString("cur", "4");
  for (int click = 0; click < 2; ++click) Click(menu, "window_options/music/minus");
  EXPECT_EQ(Cur(menu, "window_options/music"), 0);
  EXPECT_EQ(Key("music_volume"), "0.000000");

  // Every whole percent survives a store and an open.
  for (int percent = 0; percent <= 100; ++percent) {
    SetKey("sound_volume", cOptionsMenu::FormatVolume(float(percent) / 100));
    menu->Open();
    ASSERT_EQ(Cur(menu, "window_options/sound"), percent);
  }
}

// The demo has no help button, so the window here is a scene of the test's.
TEST_F(OptionsMenuGlTest, HelpAndBackFireWhileWorkingAndCloseFiresAfterClosing) {
  game->AddSceneResource("options_with_help",
                         R"(<object name="window_options" local="1 0 0 0 1 0 0 0 1 512 384 -20">
      <button name="help" model="menu_controls.create" local="1 0 0 0 1 0 0 0 1 -200 -180 -1"/>
      <button name="to_main_menu" model="menu_controls.to_main_menu" local="1 0 0 0 1 0 0 0 1 0 -180 -1"/>
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 200 -180 -1"/></object>)");
  cOptionsMenu* menu = OpenMenu("options_with_help");
  const D3DXMATRIX& world = menu->GetWorldMatrix();
  EXPECT_EQ(world._43, -1000.0f);
  EXPECT_EQ(world._41, 0.0f);

  Click(menu, "window_options/help");
  Click(menu, "window_options/to_main_menu");
  EXPECT_EQ(noted, (Strings{"help", "working", "back_to_mmenu", "working"}));
  EXPECT_EQ(menu->GetState(), cGameWindow::kWorking);
  EXPECT_EQ(game->Scene().GetTopModal(), menu);

  noted.clear();
  Click(menu, "window_options/close");
  EXPECT_EQ(noted, (Strings{"close", "closing"}));
  EXPECT_TRUE(game->RunUntil([&] { return !menu->IsVisible(); }, 1));
  EXPECT_EQ(game->Scene().GetTopModal(), nullptr);
}

// Each click on the full-screen box flips the mode; a box that matches the mode changes nothing.
TEST_F(OptionsMenuGlTest, FullScreenBoxSwitchesTheModeOnlyWhenItDiffers) {
  SetKey("video.window", "false");
  cResetProbe probe;
  cOptionsMenu* menu = OpenMenu();
  cGameObject* box = menu->FindChildByPath("window_options/fullscreen");
  EXPECT_TRUE(box->IsEnabled());
  EXPECT_EQ(box->GetString("checked"), "true");
  EXPECT_TRUE(probe.events.empty()) << "opening resets nothing";

  const struct {
    const char* key;
    bool windowed;
  } clicks[] = {{"true", true}, {"false", false}, {"true", true}};
  for (const auto& click : clicks) {
    SCOPED_TRACE(click.key);
    probe.events.clear();
    Click(menu, "window_options/fullscreen");
    EXPECT_EQ(Key("video.window"), click.key);
    EXPECT_EQ(probe.events, (Strings{"lost", "reset"}));
    EXPECT_EQ(game->Graphics().GetCurrentMode().windowed, click.windowed);
  }
  probe.events.clear();
  menu->OnFullScreen(box);
  EXPECT_TRUE(probe.events.empty()) << "the box matches the mode";
  EXPECT_EQ(Key("video.window"), "true");
}

// On a desktop too small for a window the box is disabled and checked.
TEST_F(OptionsMenuGlTest, OnADesktopTooSmallForAWindowTheFullScreenBoxIsDisabledAndChecked) {
  game.reset();
  const struct {
    int width, height, taskBar;
  } desktops[] = {{800, 600, 40}, {1280, 1024, 600}};
  for (const auto& size : desktops) {
    SCOPED_TRACE(size.width);
    cDesktopStandIn small(size.width, size.height, size.taskBar);
    game = MakeGame();
    SetKey("video.window", "false");
    EXPECT_FALSE(game->Graphics().WindowFitsDesktop());
    cOptionsMenu* menu = OpenMenu();
    cGameObject* box = menu->FindChildByPath("window_options/fullscreen");
    EXPECT_FALSE(box->IsEnabled());
    EXPECT_EQ(box->GetString("checked"), "true");
    game.reset();
  }
}

// Low quality: the texture setting first, then the window hides and the keys change, then the
// device resets, and only then the cursor and the window come back. After the first switch the
// back buffer is 800 x 600 and the harness's mouse no longer lands where it aims, so the box is
// set as a click sets it.
TEST_F(OptionsMenuGlTest, LowQualitySwitchesSizeTexturesAndCursorsHidingAWindowAroundTheReset) {
  cWin32Application* application = GetApplication();
  SetKey("video.window", "true");
  game->Graphics().ResetDevice(game->Graphics().GetConfiguredMode());
  ASSERT_TRUE(game->Graphics().GetCurrentMode().windowed);
  cResetProbe probe;
  Strings seen;
  probe.onEvent = [&](const std::string& event) {
    const std::string cursors = GetCursorManager()->IsUsingSystemCursors() ? " system" : " drawn";
    if (event == "reset") {
      seen.push_back(event + cursors);
      return;
    }
    seen.push_back(event + (application->IsWindowShown() ? " shown" : " hidden") + " format " +
                   std::to_string(TextureFormatSetting) + " " + Key("video.width") + "x" + Key("video.height") + cursors);
  };
  cOptionsMenu* menu = OpenMenu();
  cGameObject* box = menu->FindChildByPath("window_options/low_quality");
  EXPECT_EQ(box->GetString("checked"), "false");

  const struct {
    const char* checked;
    bool windowed;
    Strings seen;
    int width;
  } switches[] = {
      {"true", true, {"lost hidden format 10 800x600 drawn", "reset drawn"}, 800},
      {"false", true, {"lost hidden format 2 1024x768 system", "reset system"}, 1024},
      {"true", false, {"lost shown format 10 800x600 drawn", "reset drawn"}, 800},
  };
  for (const auto& change : switches) {
    SCOPED_TRACE(change.checked);
    SetKey("video.window", FormatPropertyText(change.windowed));
    game->Graphics().ResetDevice(game->Graphics().GetConfiguredMode());
    seen.clear();
    if (&change == &switches[0]) {
      Click(menu, "window_options/low_quality");
    } else {
      box->SetString("checked", change.checked);
    }
    EXPECT_EQ(seen, change.seen);
    EXPECT_TRUE(application->IsWindowShown());
    EXPECT_EQ(GetCursorManager()->IsUsingSystemCursors(), change.width == 800);
    EXPECT_EQ(TextureFormatSetting, change.width == 800 ? kCompressedFormat : kFullColourFormat);
    EXPECT_EQ(game->Graphics().GetCurrentMode().width, change.width);
  }
}

// 800 x 600 opens with low quality checked however it came about, and a box that matches the
// configuration changes nothing.
TEST_F(OptionsMenuGlTest, AConfigurationOf800By600OpensWithLowQualityChecked) {
  SetKey("video.width", "800");
  SetKey("video.height", "600");
  cResetProbe probe;
  cOptionsMenu* menu = OpenMenu();
  cGameObject* box = menu->FindChildByPath("window_options/low_quality");
  EXPECT_EQ(box->GetString("checked"), "true");
  menu->OnLowQuality(box);
  EXPECT_TRUE(probe.events.empty());
  EXPECT_FALSE(GetCursorManager()->IsUsingSystemCursors()) << "nothing switched";
}

// A scene with only some of the children, and no scene at all: what is there works.
TEST_F(OptionsMenuGlTest, MissingChildrenAreLeftOut) {
  game->AddSceneResource("options_close_only", R"(<object name="window_options">
      <button name="close" model="buttons.close" local="1 0 0 0 1 0 0 0 1 512 384 -1"/></object>)");
  for (const char* scene : {"options_close_only", "no_such_scene"}) {
    SCOPED_TRACE(scene);
    cOptionsMenu* menu = OpenMenu(scene);
    if (cGameObject* close = menu->FindChildByPath("window_options/close")) {
      game->ClickObject(close);
    } else {
      menu->OnClose(nullptr);
    }
    EXPECT_EQ(noted, (Strings{"close", "closing"}));
    noted.clear();
  }
}

// Both windows from the demo drawn over a black screen: the panel, its sliders and boxes.
TEST_F(OptionsMenuGlTest, OptionsWindowIsDrawnInTheMiddleOfTheScreen) {
  SetKey("sound_volume", "0.5");
  SetKey("music_volume", "1");
  for (const std::string scene : {"options", "in_game_options"}) {
    SCOPED_TRACE(scene);
    cOptionsMenu* menu = OpenMenu(scene);
    game->Render();
    const cRenderImage screen = game->Screenshot();
    screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" /
                     ("OptionsMenuGlTest_" + scene + ".png"))
                        .string());
    const auto at = [&](float x, float y) {
      return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y));
    };
    EXPECT_NE(at(512, 384), 0xFF000000u) << "the panel";
    EXPECT_EQ(at(100, 100), 0xFF000000u);
    EXPECT_EQ(at(512, 384 + 260), 0xFF000000u) << "above the panel";
    menu->SetVisible(false);
  }
}
