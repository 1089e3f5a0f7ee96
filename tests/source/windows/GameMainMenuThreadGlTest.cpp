#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

#include "source/impl/cGameScene.h"
#include "source/windows/cFormHolder.h"
#include "source/windows/cGameMainMenu.h"
#include "source/windows/cProfileMenu.h"
#include "support/ShellWindowFixture.h"
#include "support/cHeadlessGame.h"
#include "support/cScriptedLoadingScreen.h"

namespace {

// A current player, so no name prompt comes up.
class GameMainMenuThreadTest : public cShellWindowFixture {
 protected:
  void SetUp() override {
    cShellWindowFixture::SetUp();
    AddProfiles({u"Bob"}, u"Bob");
  }
  size_t CountUnder(const cGameObject* parent, const std::string& name) const {
    return size_t(std::count_if(parent->GetChildren().begin(), parent->GetChildren().end(),
                                [&](const cGameObject* child) { return child->GetName() == name; }));
  }
  cGameObject* Camera() const { return game.Scene().GetDefaultCamera(); }
};

}  // namespace

// Built on a worker, the menu touches no part of the scene: its overlay and its sub-windows join
// the scene, once each, at the next update on the main thread.
TEST_F(GameMainMenuThreadTest, AMenuBuiltOnAWorkerReachesTheSceneThroughThePostQueue) {
  cGameMainMenu* menu = nullptr;
  std::thread builder([&] { menu = new cGameMainMenu("page_rotate"); });
  builder.join();
  ASSERT_NE(menu->GetOverlay(), nullptr);
  EXPECT_EQ(menu->GetOverlay()->GetParent(), nullptr);
  EXPECT_EQ(menu->GetOptionsMenu()->GetParent(), nullptr);
  EXPECT_EQ(menu->GetProfileMenu()->GetParent(), nullptr);

  game.Frame();
  EXPECT_EQ(menu->GetOverlay()->GetParent(), Camera());
  for (const char* name : {"disappear_main_menu", "Options Menu", "Profile Menu"}) {
    EXPECT_EQ(CountUnder(Camera(), name), 1u) << name;
  }
  EXPECT_EQ(menu->GetParent(), menu->GetOverlay()->FindChildByPath("rt/target"));
}

// The game's way: a holder without parent builds the menu on its thread and opens it once the
// scene has attached it; building it at once twice leaves one menu.
TEST_F(GameMainMenuThreadTest, AHolderBuildsTheMenuOnItsThreadAndOpensIt) {
  cFormHolder shown(&cGameMainMenu::Create, "page_rotate");
  shown.Show();
  WaitForWorker([&] { return shown.GetBuilder()->IsPosted(); });
  game.Frame();
  auto* menu = dynamic_cast<cGameMainMenu*>(shown.GetForm());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->GetOverlay()->GetParent(), Camera());
  EXPECT_TRUE(menu->IsVisible());
  EXPECT_EQ(game.Scene().GetTopModal(), menu);
  EXPECT_TRUE(game.RunUntil([&] { return menu->IsEnabled(); }, 1)) << "usable once it works";

  {
    cFormHolder built(&cGameMainMenu::Create, "");
    built.Build();
    built.Build();
    game.Frame();
    EXPECT_EQ(CountUnder(Camera(), "Main Menu"), 1u);
    EXPECT_FALSE(built.GetForm()->IsVisible());
  }
  game.Frame();
  EXPECT_EQ(CountUnder(Camera(), "Main Menu"), 0u) << "the holder's end deletes its menu";
}

// Given a parent, the profile menu joins it only through the post queue, and once, whether it is
// built on the main thread or on a worker.
TEST_F(GameMainMenuThreadTest, AProfileMenuGivenAParentJoinsItAtTheNextUpdateOnly) {
  for (const bool onWorker : {false, true}) {
    auto* parent = new cGameObject("parent", Camera());
    cProfileMenu* menu = nullptr;
    if (onWorker) {
      std::thread builder([&] { menu = new cProfileMenu(cProfileMenu::kSceneName, parent); });
      builder.join();
    } else {
      menu = new cProfileMenu(cProfileMenu::kSceneName, parent);
    }
    EXPECT_EQ(menu->GetParent(), nullptr) << onWorker;
    EXPECT_TRUE(parent->GetChildren().empty()) << onWorker;
    game.Frame();
    EXPECT_EQ(menu->GetParent(), parent) << onWorker;
    EXPECT_EQ(parent->GetChildren().size(), 1u) << onWorker;
    delete parent;
  }
}
