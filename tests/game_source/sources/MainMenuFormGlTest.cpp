#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "source/impl/cGameScene.h"
#include "source/resource/cResourceXml.h"
#include "source/resource/cTextManager.h"
#include "source/sound/cSoundSet.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cMessageBoxYesNo.h"
#include "source/windows/cOptionsMenu.h"
#include "sources/cMainMenuForm.h"
#include "sources/cMovieForm.h"
#include "support/ButtonAnswers.h"
#include "support/LowQualityPointer.h"
#include "support/ShellWindowFixture.h"

namespace {

using cCall = cSoundSet::cCall;

bool Played(const std::string& name) {
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  return std::any_of(calls.begin(), calls.end(), [&](const cCall& call) { return call.name == name && !call.stop; });
}

// The game's menu over the demo's "mainmenu" (its buttons fade with "normal", "fade_out" and
// "fade_in"), "main_menu_appear" and "page_rotate", with a current player, so no name is asked.
class MainMenuFormGlTest : public cShellWindowFixture {
 public:
  void SetUp() override {
    cShellWindowFixture::SetUp();
    cXmlResourceRef texts;
    AssignXmlByCString("texts", texts);
    GetTextManager()->LoadTexts(texts);
    AddProfiles({u"ann"}, u"ann");
    menu = new cMainMenuForm("page_rotate");
    game.Frame();
    buttons = menu->FindChildRecursive("buttons");
    ASSERT_NE(buttons, nullptr);
  }
  void OpenUntilUsable() {
    menu->Open();
    EXPECT_TRUE(game.RunUntil([&] { return menu->IsEnabled() && menu->GetState() == cGameWindow::kWorking; }, 1));
  }
  // Clicks the options button once the menu works (again).
  void ClickOptionsButton() {
    ASSERT_TRUE(
        game.RunUntil([&] { return menu->IsEnabled() && menu->GetState() == cGameWindow::kWorking; }, 1));
    game.RunFor(0.3f);
    game.ClickObject(menu->FindChildRecursive("options"));
  }
  // The buttons' own alpha (the menu's own fade during "appear" aside).
  float ButtonsAlpha() const { return buttons->GetColor().a; }

  cMainMenuForm* menu = nullptr;
  cGameObject* buttons = nullptr;
};

}  // namespace

// The appear overlay joins the menu; the sounds and music are the game's.
TEST_F(MainMenuFormGlTest, TakesTheGamesOverlayAndSounds) {
  cGameObject* appear = menu->GetAppearOverlay();
  ASSERT_NE(appear, nullptr);
  EXPECT_EQ(appear->GetName(), cMainMenuForm::kAppearName);
  EXPECT_EQ(appear->GetParent(), menu);
  EXPECT_NE(appear->FindChild("flash"), nullptr);
  EXPECT_EQ(menu->GetOpenSound()->Name(), cMainMenuForm::kOpenSound);
  EXPECT_EQ(menu->GetCloseSound()->Name(), cMainMenuForm::kCloseSound);
  EXPECT_EQ(menu->GetOptionsMenu()->GetOpenSound()->Name(), cMainMenuForm::kSubWindowSound);
  EXPECT_EQ(menu->GetProfileMenu()->GetOpenSound()->Name(), cMainMenuForm::kSubWindowSound);

  GetSoundSet()->ClearRecord();
  OpenUntilUsable();
  EXPECT_TRUE(Played(cMainMenuForm::kOpenSound));
  const std::vector<cCall>& calls = GetSoundSet()->Record();
  EXPECT_NE(std::find(calls.begin(), calls.end(), cCall{cMainMenuForm::kMusic, true, true, false}), calls.end());
  EXPECT_TRUE(appear->FindChild("flash")->ObjectAnimation().IsCurrentMotion("appear"));

  GetSoundSet()->ClearRecord();
  game.RunFor(0.3f);
  game.ClickObject(menu->FindChildRecursive("start"));
  EXPECT_TRUE(game.RunUntil([] { return Played(cMainMenuForm::kStartSound); }, 0.2f));
  GetSoundSet()->ClearRecord();
  menu->Close();
  EXPECT_TRUE(Played(cMainMenuForm::kCloseSound));
}

// The first opening shows the end pose of "normal" at once; a later one leaves "normal" alone.
TEST_F(MainMenuFormGlTest, FirstOpeningShowsTheEndOfNormal) {
  EXPECT_TRUE(menu->IsFirstOpen());
  menu->Open();
  EXPECT_FALSE(menu->IsFirstOpen());
  const float length = buttons->ObjectAnimation().GetMotionLength(cMainMenuForm::kNormalAnimation);
  ASSERT_GT(length, 0);
  EXPECT_FLOAT_EQ(buttons->ObjectAnimation().GetMotionTime(cMainMenuForm::kNormalAnimation), length);
  game.Frame();
  EXPECT_NEAR(ButtonsAlpha(), 1.0f, 0.01f) << "no fade to wait for";

  OpenUntilUsable();
  menu->Close();
  ASSERT_TRUE(game.RunUntil([&] { return !menu->IsVisible(); }, 1));
  menu->Open();
  EXPECT_FALSE(buttons->ObjectAnimation().IsMotionPlaying(cMainMenuForm::kNormalAnimation));
  game.Frame();
  EXPECT_NEAR(ButtonsAlpha(), 1.0f, 0.01f);
}

// Opening the options window dims the buttons ("fade_out"); its close brings them back
// ("fade_in").
TEST_F(MainMenuFormGlTest, OptionsWindowFadesTheMenuOutAndIn) {
  OpenUntilUsable();
  game.RunFor(0.3f);
  game.ClickObject(menu->FindChildRecursive("options"));
  EXPECT_TRUE(game.RunUntil([&] { return buttons->ObjectAnimation().IsMotionPlaying("fade_out"); }, 0.2f));
  ASSERT_TRUE(game.RunUntil([&] { return menu->GetOptionsMenu()->GetState() == cGameWindow::kWorking; }, 1));
  game.RunFor(0.3f);
  EXPECT_NEAR(ButtonsAlpha(), 0.4f, 0.01f) << "dimmed";
  game.ClickObject(menu->GetOptionsMenu()->FindChildByPath("window_options/close"));
  EXPECT_TRUE(game.RunUntil([&] { return buttons->ObjectAnimation().IsMotionPlaying("fade_in"); }, 0.2f));
  game.RunFor(0.3f);
  EXPECT_NEAR(ButtonsAlpha(), 1.0f, 0.01f);
}

// The credits button hides the menu at once and shows the credits movie, which a click may end
// and which goes once closed.
TEST_F(MainMenuFormGlTest, CreditsHideTheMenuAndPlayTheMovie) {
  OpenUntilUsable();
  game.RunFor(0.3f);
  cGameObject* creditsButton = menu->FindChildByPath(cMainMenuForm::kCreditsButton);
  ASSERT_NE(creditsButton, nullptr);
  game.ClickObject(creditsButton);
  cMovieForm* credits = nullptr;
  ASSERT_TRUE(game.RunUntil(
      [&] { return (credits = dynamic_cast<cMovieForm*>(game.Find(cMainMenuForm::kCreditsName))) != nullptr; }, 0.2f));
  EXPECT_FALSE(menu->IsVisible()) << "hidden at once";
  EXPECT_FALSE(credits->IsNotClicked());
  EXPECT_TRUE(credits->IsDeleteOnClose());
  EXPECT_EQ(credits->GetParent(), game.Scene().GetDefaultCamera());
  EXPECT_TRUE(credits->FindChildRecursive("picture")->ObjectAnimation().IsMotionPlaying("movie"));
  EXPECT_TRUE(game.RunUntil([&] { return game.Find("credits") == nullptr; }, 6)) << "deleted once it has played";
}

// The game's menu as the player first sees it: every button drawn at once.
TEST_F(MainMenuFormGlTest, FirstOpeningDrawsTheButtons) {
  OpenUntilUsable();
  game.Render();
  const cRenderImage screen = game.Screenshot();
  screen.WritePng((std::filesystem::path(DEMO_DATA_DIR).parent_path() / "screenshots" / "MainMenuForm.png").string());
  const auto at = [&](float x, float y) { return screen.Pixel(uint32_t(x), uint32_t(cHeadlessGame::kScreenHeight - y)); };
  EXPECT_NE(at(512, 384 - 160), at(20, 20)) << "the quit button";
  EXPECT_NE(at(512 + 380, 384 - 320), at(20, 20)) << "the credits button";
}

// The engine menu binds the buttons its scene has, and the game answers only some of their
// events: the demo's menu holds no button whose click would do nothing.
TEST_F(MainMenuFormGlTest, EveryButtonOfTheMenuAnswersItsClick) {
  const struct {
    std::string path;
    std::function<bool()> answered;
  } cases[] = {
      {"main_menu_back/buttons/options", [&] { return menu->GetOptionsMenu()->IsVisible(); }},
      {"main_menu_back/text_parent/text_profile_select", [&] { return menu->GetProfileMenu()->IsVisible(); }},
      {"main_menu_back/buttons/quit", [&] { return GetMessageBoxYesNo()->IsVisible(); }},
      {"main_menu_back/buttons/start", [&] { return menu->IsGameStartPending(); }},
      {cMainMenuForm::kCreditsButton, [&] { return game.Find(cMainMenuForm::kCreditsName) != nullptr; }},
  };
  std::vector<std::string> found = ButtonPaths(menu), expected;
  for (const auto& c : cases) expected.push_back(c.path);
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);

  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    CloseSharedDialogs();
    for (cGameWindow* window : {menu->GetOptionsMenu(), menu->GetProfileMenu()}) {
      if (window->GetState() != cGameWindow::kHidden) window->Close();
    }
    game.RunFor(0.5f);
    // Built hidden; start closes it once "game_start" has played.
    if (menu->GetState() != cGameWindow::kWorking) {
      ASSERT_TRUE(game.RunUntil([&] { return !menu->IsVisible(); }, 1));
      OpenUntilUsable();
    }
    game.RunFor(0.3f);
    cGameObject* button = menu->FindChildByPath(c.path);
    ASSERT_NE(button, nullptr);
    game.ClickObject(button);
    EXPECT_TRUE(game.RunUntil(c.answered, 0.2f));
  }
}

// The main menu's options window holds only buttons that answer: no help, and no way back to the
// main menu it is open over.
TEST_F(MainMenuFormGlTest, EveryButtonOfTheOptionsWindowAnswersItsClick) {
  auto* options = dynamic_cast<cOptionsMenu*>(menu->GetOptionsMenu());
  ASSERT_NE(options, nullptr);
  const auto open = [&] { ClickOptionsButton(); };
  OpenUntilUsable();
  open();
  ASSERT_TRUE(game.RunUntil([&] { return options->GetState() == cGameWindow::kWorking; }, 1));
  EXPECT_NE(options->FindChildByPath("window_options/close"), nullptr);
  ExpectEveryOptionsButtonAnswers(game, options, open);
}

TEST_F(MainMenuFormGlTest, LowQualityInTheOptionsWindowKeepsThePointer) {
  auto* options = dynamic_cast<cOptionsMenu*>(menu->GetOptionsMenu());
  ASSERT_NE(options, nullptr);
  OpenUntilUsable();
  ClickOptionsButton();
  ASSERT_TRUE(game.RunUntil([&] { return options->GetState() == cGameWindow::kWorking; }, 1));
  ExpectLowQualityKeepsAPointer(game, options);
}
