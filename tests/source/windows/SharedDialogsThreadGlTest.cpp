#include <gtest/gtest.h>

#include <thread>

#include "source/directx/font/cDirectXGraphicsText.h"
#include "source/impl/cGameScene.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cMessageBoxOk.h"
#include "source/windows/cMessageBoxYesNo.h"
#include "support/cHeadlessGame.h"

namespace {

using SharedDialogsThreadTest = testing::Test;

}  // namespace

// Made on a loading thread, the dialogs reach the scene through its post queue: they are attached
// under the default camera at the next update on the main thread.
TEST_F(SharedDialogsThreadTest, DialogsMadeOnAWorkerAreAttachedAtTheNextUpdate) {
  cHeadlessGame game;
  game.TextRenderer().RegisterFont(0, "demo_font");
  std::thread loader([] {
    CreateSharedDialogs();
    CreateSharedDialogs();
  });
  loader.join();
  cGameWindow* dialogs[] = {GetMessageBoxOk(), GetMessageBoxYesNo(), GetEditBoxDialog()};
  for (cGameWindow* dialog : dialogs) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), nullptr);
  }
  cGameObject* camera = game.Scene().GetDefaultCamera();
  const size_t children = camera->GetChildren().size();
  game.Frame();
  for (cGameWindow* dialog : dialogs) EXPECT_EQ(dialog->GetParent(), camera);
  EXPECT_EQ(camera->GetChildren().size(), children + 3) << "each posted once";

  ShowMessageOk(u"a", u"b", {});
  game.RunFor(0.25f);
  EXPECT_EQ(GetMessageBoxOk()->GetState(), cGameWindow::kWorking);
}
