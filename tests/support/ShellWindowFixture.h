#pragma once
// The base of tests of the shell's windows over the demo data: the game without a window with
// the console font registered, a profile manager of its own in a temporary folder, the shared
// dialogs, and helpers that wait for windows, click their children and read the dialogs.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameEditBox.h"
#include "source/impl/cGameMenuItem.h"
#include "source/impl/cGameText.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cMessageBoxOk.h"
#include "source/windows/cMessageBoxYesNo.h"
#include "source/windows/cProfileManager.h"
#include "support/ProfileFolder.h"
#include "support/cHeadlessGame.h"

class cShellWindowFixture : public testing::Test {
 public:
  void SetUp() override {
    game.TextRenderer().RegisterFont(0, "demo_font");
    manager = new cProfileManager(profileServices);
    manager->Init([] { return std::make_unique<cProfile>(); }, nullptr, 1);
    CreateSharedDialogs();
    game.Frame();
  }

  // Makes the profiles and, unless the name is empty, the current one.
  void AddProfiles(const std::vector<std::u16string>& names, const std::u16string& current) {
    for (const std::u16string& name : names) ASSERT_TRUE(manager->Create(name));
    if (!current.empty()) {
      ASSERT_TRUE(manager->Select(current));
    }
  }
  void WaitUntilWorking(cGameWindow* window) {
    EXPECT_TRUE(game.RunUntil([&] { return window->GetState() == cGameWindow::kWorking; }, 1)) << window->GetName();
  }
  // Clicks a child of the window (or of a dialog) once it works.
  void ClickIn(cGameWindow* window, const std::string& path) {
    WaitUntilWorking(window);
    cGameObject* child = window->FindChildByPath(path);
    ASSERT_NE(child, nullptr) << path;
    game.ClickObject(child);
  }
  // Types the name into the working name entry and accepts it.
  void EnterName(const std::u16string& name) {
    WaitUntilWorking(GetEditBoxDialog());
    EditBox()->SetText(name);
    ClickIn(GetEditBoxDialog(), "window_profile_small_q/ok");
  }
  // Lets a closing dialog finish, so the next show is taken.
  void Settle() { game.RunFor(0.5f); }

  static cGameEditBox* EditBox() {
    return dynamic_cast<cGameEditBox*>(GetEditBoxDialog()->FindChildByPath("window_profile_small_q/edit_box"));
  }
  static std::u16string TextOf(cGameObject* object) {
    if (auto* text = dynamic_cast<cGameText*>(object)) return text->TextModel().GetText();
    if (auto* item = dynamic_cast<cGameMenuItem*>(object)) return item->TextModel().GetText();
    return u"<no text>";
  }
  // Title and message of the dialog that shows, e.g. "TAKEN|PICK ANOTHER".
  static std::u16string Shown(cGameWindow* dialog, const std::string& panel) {
    if (!dialog->IsVisible()) return u"<hidden>";
    return TextOf(dialog->FindChildByPath(panel + "/text_title")) + u"|" +
           TextOf(dialog->FindChildByPath(panel + "/text_window"));
  }
  static std::u16string ShownOk() { return Shown(GetMessageBoxOk(), "window_profile_small"); }
  static std::u16string ShownYesNo() { return Shown(GetMessageBoxYesNo(), "window_profile_small"); }
  static std::u16string ShownEdit() { return Shown(GetEditBoxDialog(), "window_profile_small_q"); }

  cHeadlessGame game;
  cProfileFolder folder;
  cSingletonList profileServices;
  cProfileManager* manager = nullptr;
};
