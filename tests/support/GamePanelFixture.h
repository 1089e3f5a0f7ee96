#pragma once
// The game panel of the demo's "gamepanel" for GL tests, as load step 1 builds it: in a stand-in
// of the page-turn window ("effect" with "rt/target"), over the headless game, with the game
// configuration loaded, a progress record of its own as the current one and the kind "inventory"
// registered first, as the game entry does.
//
//   class MyPanelGlTest : public cGamePanelFixture {};
//   TEST_F(MyPanelGlTest, Works) { BuildOpen(); game.ClickObject(Child("menu_button")); }

#include <gtest/gtest.h>

#include <string>

#include "source/impl/cGameScene.h"
#include "sources/cDialogManager.h"
#include "sources/cGameApp.h"
#include "sources/cGameConfig.h"
#include "sources/cGamePanel.h"
#include "sources/cGameProgress.h"
#include "sources/cInventorySlot.h"
#include "sources/cLocationForm.h"
#include "support/cHeadlessGame.h"

class cGamePanelFixture : public testing::Test {
 protected:
  void SetUp() override {
    LoadGameConfig();
    currentProgress = &progress;
  }
  ~cGamePanelFixture() override {
    travelMap = nullptr;
    currentProgress = nullptr;
  }

  cGamePanel* Build() {
    pageTurn = new cGameObject("effect", game.Scene().GetDefaultCamera());
    target = new cGameObject("target", new cGameObject("rt", pageTurn));
    panel = new cGamePanel(pageTurn);
    game.Frame();
    return panel;
  }
  // Built, opened and working.
  cGamePanel* BuildOpen() {
    Build();
    panel->Open();
    EXPECT_TRUE(game.RunUntil([&] { return panel->GetState() == cGameWindow::kWorking; }, 1));
    return panel;
  }
  cGameObject* Child(const std::string& path) const { return panel->FindChildByPath(path); }
  // The dialogue manager beside the panel, open and playing the five lines of "test".
  void StartDialogue() {
    dialogs = new cDialogManager(pageTurn);
    game.Frame();
    dialogs->Open();
    dialogs->Play("test", "five_lines");
    ASSERT_TRUE(dialogs->IsActive());
  }
  // Builds the demo location of that name as a top-level location beside the panel.
  cLocationForm* BuildLocation(const std::string& name = "location1") {
    auto* location = new cLocationForm(nullptr, name);
    location->SetParent(target, false);
    return location;
  }

  cGameProgress progress;
  cHeadlessGame game;
  cGameObject* pageTurn = nullptr;
  cGameObject* target = nullptr;
  cGamePanel* panel = nullptr;
  cDialogManager* dialogs = nullptr;
};
