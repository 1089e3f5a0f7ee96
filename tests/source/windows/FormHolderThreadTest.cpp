#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "support/ObjectProbes.h"
#include "source/impl/cGameScene.h"
#include "source/windows/cFormHolder.h"
#include "source/windows/cGameWindow.h"
#include "support/cScriptedLoadingScreen.h"

namespace {

std::atomic<int> gFormsBuilt{0};
std::atomic<bool> gBuiltOffMain{false};
std::thread::id gMainThread;

// A plain window that posts itself, as a form factory must: under the parent, or the camera.
cGameWindow* MakeProbeForm(const std::string& name, cGameObject* parent) {
  gBuiltOffMain = std::this_thread::get_id() != gMainThread;
  auto* form = new cGameWindow(name, nullptr);
  if (cGameScene::IsAlive()) {
    cGameScene* scene = GetGameScene();
    scene->AddObject(form, parent != nullptr ? parent : scene->GetDefaultCamera());
  } else {
    delete form;
    form = nullptr;
  }
  ++gFormsBuilt;
  return form;
}

class FormHolderThreadTest : public cSceneObjectTest {
 protected:
  void SetUp() override {
    cSceneObjectTest::SetUp();
    gMainThread = std::this_thread::get_id();
    gFormsBuilt = 0;
    parent = new cGameObject("parent", scene->GetRoot());
  }
  // Lets the builder post, then runs the scene update that attaches the form and hands it over.
  void FinishBuild(cFormHolder& holder) {
    ASSERT_NE(holder.GetBuilder(), nullptr);
    WaitForWorker([&] { return holder.GetBuilder()->IsPosted(); });
    scene->Update(0);
  }
  static size_t CountOf(const cGameObject* object, const cGameObject* under) {
    return size_t(std::count(under->GetChildren().begin(), under->GetChildren().end(), object));
  }

  cGameObject* parent = nullptr;
};

}  // namespace

// Show builds on a thread of its own; the form joins the scene at the next update, is handed to
// the holder right after and opens. Showing it again opens the same form.
TEST_F(FormHolderThreadTest, ShowWithoutAFormBuildsItOnAThreadAndOpensItOnceAttached) {
  cFormHolder holder(&MakeProbeForm, "probe", parent);
  holder.Show();
  const cFormBuilderThread* builder = holder.GetBuilder();
  EXPECT_TRUE(holder.IsBuilding());
  holder.Show();
  holder.Build();
  EXPECT_EQ(holder.GetBuilder(), builder) << "a second request while building does nothing";
  WaitForWorker([&] { return builder->IsPosted(); });
  EXPECT_EQ(holder.GetForm(), nullptr) << "nothing is handed over before the scene's update";
  EXPECT_TRUE(parent->GetChildren().empty());

  scene->Update(0);
  cGameWindow* form = holder.GetForm();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->GetName(), "probe");
  EXPECT_EQ(form->GetParent(), parent);
  EXPECT_EQ(CountOf(form, parent), 1u);
  EXPECT_TRUE(gBuiltOffMain.load());
  EXPECT_EQ(gFormsBuilt.load(), 1);
  EXPECT_FALSE(holder.IsBuilding());
  EXPECT_EQ(holder.GetBuilder(), nullptr) << "the builder ends with the hand-over";
  EXPECT_TRUE(form->IsVisible()) << "opened";

  form->Close();
  for (int frame = 0; frame < 3; ++frame) scene->Update(0);
  ASSERT_FALSE(form->IsVisible());
  holder.Show();
  EXPECT_EQ(form->GetState(), cGameWindow::kAppear);
  EXPECT_EQ(holder.GetBuilder(), nullptr);
  EXPECT_EQ(gFormsBuilt.load(), 1);
}

// Without a parent the form goes where it belongs (the camera, for the probe) and is still
// handed over and opened.
TEST_F(FormHolderThreadTest, AHolderWithoutParentStillHandsTheFormOver) {
  cFormHolder holder(&MakeProbeForm, "probe");
  holder.Show();
  FinishBuild(holder);
  ASSERT_NE(holder.GetForm(), nullptr);
  EXPECT_EQ(holder.GetForm()->GetParent(), scene->GetDefaultCamera());
  EXPECT_TRUE(holder.GetForm()->IsVisible());
}

// Deleting the held form empties the holder, so the next Show builds a new one.
TEST_F(FormHolderThreadTest, DeletingTheHeldFormClearsTheHolder) {
  cFormHolder holder(&MakeProbeForm, "probe", parent);
  holder.Show();
  FinishBuild(holder);
  ASSERT_NE(holder.GetForm(), nullptr);
  delete holder.GetForm();
  EXPECT_EQ(holder.GetForm(), nullptr);

  holder.Show();
  FinishBuild(holder);
  EXPECT_NE(holder.GetForm(), nullptr);
  EXPECT_EQ(gFormsBuilt.load(), 2);
  EXPECT_EQ(parent->GetChildren().size(), 1u);
}

// Build makes the form on the calling thread, once; the holder's end unbinds "on_delete" and
// marks the form for deletion, so deleting it afterwards reaches no holder.
TEST_F(FormHolderThreadTest, BuildTwiceLeavesOneFormAndTheHolderMarksItForDeletion) {
  auto holder = std::make_unique<cFormHolder>(&MakeProbeForm, "probe", parent);
  holder->Build();
  holder->Build();
  EXPECT_FALSE(gBuiltOffMain.load());
  EXPECT_EQ(gFormsBuilt.load(), 1);
  EXPECT_EQ(holder->GetBuilder(), nullptr);
  cGameWindow* form = holder->GetForm();
  ASSERT_NE(form, nullptr);
  scene->Update(0);
  EXPECT_EQ(CountOf(form, parent), 1u);
  EXPECT_FALSE(form->IsVisible()) << "built, not opened";

  holder.reset();
  EXPECT_TRUE(form->IsMarkedForDelete());
  scene->Update(0);
  EXPECT_TRUE(parent->GetChildren().empty());
}

// A holder that goes while its form is on the way ends its builder; the form that still arrives
// finds nobody to take it and is deleted.
TEST_F(FormHolderThreadTest, AFormArrivingAfterItsHolderIsGoneIsDeleted) {
  auto holder = std::make_unique<cFormHolder>(&MakeProbeForm, "probe", parent);
  holder->Show();
  WaitForWorker([&] { return holder->GetBuilder()->IsPosted(); });
  holder.reset();
  EXPECT_EQ(gFormsBuilt.load(), 1);
  scene->Update(0);
  EXPECT_TRUE(parent->GetChildren().empty()) << "attached, marked and deleted by the same update";
}

// The scene goes first: it deletes the posted form and drops the hand-over; the holder then ends
// its builder. Nothing leaks and nothing is called on a dead object.
TEST(FormHolderSceneThreadTest, ASceneThatGoesBeforeTheHandOverLeavesNothingBehind) {
  gMainThread = std::this_thread::get_id();
  std::unique_ptr<cFormHolder> holder;
  {
    cSingletonList services;
    auto* scene = new cGameScene(services);
    holder = std::make_unique<cFormHolder>(&MakeProbeForm, "probe", scene->GetDefaultCamera());
    holder->Show();
    WaitForWorker([&] { return holder->GetBuilder()->IsPosted(); });
  }
  EXPECT_EQ(holder->GetForm(), nullptr);
  EXPECT_TRUE(holder->IsBuilding());
  holder.reset();
}
