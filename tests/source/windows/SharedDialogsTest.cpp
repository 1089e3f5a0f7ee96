#include <gtest/gtest.h>

#include "support/ObjectProbes.h"
#include "source/impl/cGameScene.h"
#include "source/windows/SharedDialogs.h"
#include "source/windows/cEditBoxDialog.h"
#include "source/windows/cMessageBoxOk.h"
#include "source/windows/cMessageBoxYesNo.h"

namespace {

// A scene without any resource source: the dialogs' scenes are missing.
using SharedDialogsTest = cSceneObjectTest;

}  // namespace

TEST_F(SharedDialogsTest, ShowBeforeCreationDoesNothingAndDialogsWithoutScenesShowEmpty) {
  ShowMessageOk(u"a", u"b", {});
  ShowMessageYesNo(u"a", u"b", {}, {});
  ShowEditDialog(u"a", u"b", "c", {}, {}, {});
  CloseSharedDialogs();
  EXPECT_EQ(GetMessageBoxOk(), nullptr);
  EXPECT_EQ(GetEditDialogText(), "");
  EXPECT_TRUE(scene->GetModalStack().empty());

  CreateSharedDialogs();
  scene->Update(0);
  ShowMessageOk(u"a", u"b", {});
  ShowMessageYesNo(u"a", u"b", {}, {});
  ShowEditDialog(u"a", u"b", "  c ", {}, {}, {});
  cGameWindow* dialogs[] = {GetMessageBoxOk(), GetMessageBoxYesNo(), GetEditBoxDialog()};
  for (cGameWindow* dialog : dialogs) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetParent(), scene->GetDefaultCamera());
    EXPECT_TRUE(dialog->GetChildren().empty());
    EXPECT_EQ(dialog->GetState(), cGameWindow::kAppear);
  }
  EXPECT_EQ(scene->GetModalStack().size(), 3u);
  EXPECT_EQ(GetEditDialogText(), "");
  EXPECT_FALSE(GetEditBoxDialog()->IsOkEnabled());
  scene->ProcessInput();
  scene->Update(0);
  CloseSharedDialogs();
  EXPECT_TRUE(scene->GetModalStack().empty());
}

// The scene deletes the dialogs with its tree; their pointers go with them.
TEST_F(SharedDialogsTest, DeletedDialogsLeaveNoPointerBehind) {
  CreateSharedDialogs();
  scene->Update(0);
  delete GetMessageBoxYesNo();
  EXPECT_EQ(GetMessageBoxYesNo(), nullptr);
  EXPECT_NE(GetMessageBoxOk(), nullptr);
  ShowMessageYesNo(u"a", u"b", {}, {});
}

namespace {

// Makes the dialogs from its destructor, as a loading thread may while the scene is going.
class cCreatesDialogsWhenDeleted : public cGameObject {
 public:
  using cGameObject::cGameObject;
  ~cCreatesDialogsWhenDeleted() override { CreateSharedDialogs(); }
};

}  // namespace

// A scene that is going deletes the dialogs instead of posting them: no pointer may name them.
TEST_F(SharedDialogsTest, DialogsMadeWhileTheSceneGoesLeaveNoPointerBehind) {
  new cCreatesDialogsWhenDeleted("maker", scene->GetRoot());
  services.DeleteSingletons();
  EXPECT_EQ(GetMessageBoxOk(), nullptr);
  EXPECT_EQ(GetMessageBoxYesNo(), nullptr);
  EXPECT_EQ(GetEditBoxDialog(), nullptr);
}
