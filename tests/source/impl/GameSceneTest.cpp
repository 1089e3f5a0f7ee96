/*
 * Checks cGameScene's per-frame work on the tree that cSceneObjectTest provides as scene: the
 * input pass, the queue that AddObject fills and Update drains, the modal stack and the scene's
 * lifetime. cInputProbe writes each PrepareInput and HandleInput call into one shared vector, so a
 * test compares the whole order of a pass against an expected list. The input tests build their
 * three probes once per test. Between cases they change only the modal and handled state, and they
 * clear the log before each ProcessInput.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "support/ObjectProbes.h"

namespace {

// Writes "prepare <name>" and "handle <name>" to a shared log; its HandleInput gives the set
// result and may run an action first.
class cInputProbe : public cGameObject {
 public:
  cInputProbe(const std::string& name, cGameObject* parent, std::vector<std::string>& log)
      : cGameObject(name, parent), mLog(log) {}

  void PrepareInput() override { mLog.push_back("prepare " + GetName()); }
  // The log entry is written before onHandle runs, so a handler that stops or reorders the walk
  // still shows its own handle line.
  bool HandleInput() override {
    mLog.push_back("handle " + GetName());
    if (onHandle) onHandle();
    return handled;
  }

  // Returned from HandleInput. As the second case of ModalStackGatesInput shows, true keeps the
  // scene from handling the object's children, though they are still prepared.
  bool handled = false;
  std::function<void()> onHandle;

 private:
  std::vector<std::string>& mLog;
};

// Under the default camera: "outside", and "window" holding "inside".
class GameSceneInputTest : public cSceneObjectTest {
 protected:
  // outside is made first, so it comes before window among the camera's children and is walked
  // first; inside is window's only child.
  GameSceneInputTest()
      : outside(new cInputProbe("outside", scene->GetDefaultCamera(), log)),
        window(new cInputProbe("window", scene->GetDefaultCamera(), log)),
        inside(new cInputProbe("inside", window, log)) {}

  // Declared before the probe pointers, so it is constructed before the initializers hand it to
  // the probes by reference.
  std::vector<std::string> log;
  cInputProbe* outside;
  cInputProbe* window;
  cInputProbe* inside;
};

using GameSceneUpdateTest = cSceneObjectTest;
using GameSceneModalTest = cSceneObjectTest;
using GameSceneLifetimeTest = cSceneObjectTest;

}  // namespace

// Each row is one pass. With window modal, outside is still prepared, but only window's subtree
// handles input. A true from window's handler leaves inside prepared but not handled.
TEST_F(GameSceneInputTest, ModalStackGatesInput) {
  struct {
    const char* name;
    bool modal;
    bool windowHandled;
    std::vector<std::string> expected;
  } cases[] = {
      {"no modal window", false, false,
       {"prepare outside", "handle outside", "prepare window", "handle window", "prepare inside", "handle inside"}},
      {"a handler returning true gates its subtree", false, true,
       {"prepare outside", "handle outside", "prepare window", "handle window", "prepare inside"}},
      {"modal window letting its children handle input", true, false,
       {"prepare outside", "prepare window", "handle window", "prepare inside", "handle inside"}},
      {"modal window that is not working", true, true,
       {"prepare outside", "prepare window", "handle window", "prepare inside"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every row sets both the modal state and the handled result, so no row depends on the one
    // before it.
    scene->SetModal(window, c.modal);
    window->handled = c.windowHandled;
    log.clear();
    scene->ProcessInput();
    EXPECT_EQ(log, c.expected);
  }
}

TEST_F(GameSceneInputTest, InvisibleOrDisabledSubtreesAreNotEntered) {
  struct {
    const char* name;
    std::function<void(cGameObject*)> shut;
  } cases[] = {
      {"invisible", [](cGameObject* object) { object->SetVisible(false); }},
      {"disabled", [](cGameObject* object) { object->SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both flags are restored first, so in each row window is shut in exactly one way; window and
    // its child inside are then neither prepared nor handled.
    window->SetVisible(true);
    window->SetEnabled(true);
    c.shut(window);
    log.clear();
    scene->ProcessInput();
    EXPECT_EQ(log, (std::vector<std::string>{"prepare outside", "handle outside"}));
  }
}

// The stop is cleared at the start of every pass.
TEST_F(GameSceneInputTest, AClickThatStopsThePassEndsTheWalk) {
  // A child under outside would be prepared after outside's handler if the walk went on; the
  // expected log shows the stop also cuts off the stopping object's own subtree.
  new cInputProbe("inside_child", outside, log);
  outside->onHandle = [this] { scene->StopInputPass(); };

  // Two frames: had the stop outlived the first pass, the second frame would log nothing.
  for (int frame = 0; frame < 2; ++frame) {
    log.clear();
    scene->ProcessInput();
    EXPECT_EQ(log, (std::vector<std::string>{"prepare outside", "handle outside"}));
  }
}

TEST_F(GameSceneInputTest, AHandlerThatChangesTheSiblingsEndsTheWalkThere) {
  // Reordering the camera's children during the pass ends the walk, so neither window nor inside
  // is visited.
  outside->onHandle = [this] { window->MoveInSiblings(true); };
  scene->ProcessInput();
  EXPECT_EQ(log, (std::vector<std::string>{"prepare outside", "handle outside"}));
}

// Each delegate runs right after its own object attaches: when first's delegate runs, second is
// still detached. Both delegates run before the tree's own update.
TEST_F(GameSceneUpdateTest, PostedObjectsAttachInPostingOrderBeforeTheTreeUpdates) {
  std::vector<std::string> log;
  auto* updated = new cProbeObject("updated", scene->GetRoot());
  updated->onUpdate = [&] { log.push_back("tree update"); };
  auto* parent = new cGameObject("parent", scene->GetRoot());
  auto* first = new cGameObject("first", nullptr);
  auto* second = new cGameObject("second", nullptr);
  auto record = [&](cGameObject* object) {
    log.push_back(object->GetName() + " added, second " + (second->GetParent() ? "attached" : "detached"));
  };
  scene->AddObject(first, parent, MakeCall(record));
  scene->AddObject(second, parent, MakeCall(record));
  // AddObject only queues; attachment waits for Update.
  EXPECT_EQ(first->GetParent(), nullptr) << "nothing attaches before the update";

  scene->Update(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"first added, second detached", "second added, second attached",
                                           "tree update"}));
  EXPECT_EQ(Names(parent->GetChildren()), (std::vector<std::string>{"first", "second"}));
}

TEST_F(GameSceneUpdateTest, PostsFromDelegatesWaitForTheNextUpdate) {
  auto* late = new cGameObject("late", nullptr);
  // A post with no object and no parent only carries its delegate. The post made inside that
  // delegate is queued for the next Update, not the one already running.
  scene->AddObject(nullptr, nullptr, MakeCall([&](cGameObject*) { scene->AddObject(late, scene->GetRoot()); }));

  scene->Update(0.1f);
  EXPECT_EQ(late->GetParent(), nullptr);
  scene->Update(0.1f);
  EXPECT_EQ(late->GetParent(), scene->GetRoot());
}

TEST_F(GameSceneUpdateTest, WithoutAnObjectOrAParentTheDelegateStillRuns) {
  auto* detached = new cGameObject("detached", nullptr);
  std::vector<cGameObject*> delivered;
  int deletions = 0;
  auto deliver = [&](cGameObject* object) { delivered.push_back(object); };
  // Three shapes of post. An object with no parent is handed to its delegate and stays detached. A
  // parent with no object delivers nullptr. A post with neither and no delegate does nothing
  // visible. MakeCall's second argument counts the delegate's release.
  scene->AddObject(detached, nullptr, MakeCall(deliver, &deletions));
  scene->AddObject(nullptr, scene->GetRoot(), MakeCall(deliver, &deletions));
  scene->AddObject(nullptr, nullptr);

  scene->Update(0.1f);
  EXPECT_EQ(delivered, (std::vector<cGameObject*>{detached, nullptr}));
  EXPECT_EQ(detached->GetParent(), nullptr);
  EXPECT_EQ(deletions, 2) << "the delegates are released once run";
  // Never attached, so detached is still owned here.
  delete detached;
}

TEST_F(GameSceneUpdateTest, UpdateDeletesMarkedObjectsAndRefreshesTransforms) {
  auto* marked = new cGameObject("marked", scene->GetRoot());
  auto* moved = new cGameObject("moved", scene->GetRoot());
  D3DXMATRIX local;
  D3DXMatrixTranslation(&local, 1, 2, 3);
  moved->SetLocalMatrix(local);
  // Marked before Update. Update both removes the object from the root and recomputes moved's
  // world matrix, whose _43 then holds the z translation 3.
  marked->MarkForDelete();

  scene->Update(0.1f);
  EXPECT_EQ(scene->GetRoot()->FindChild("marked"), nullptr);
  EXPECT_FLOAT_EQ(moved->GetWorldMatrix()._43, 3);
}

TEST_F(GameSceneModalTest, SettingAWindowModalAgainMovesItToTheTop) {
  cGameObject first("first", nullptr);
  cGameObject second("second", nullptr);
  // These are stack locals that are never attached. The stack lists them bottom to top, and a
  // second SetModal true on first moves it above second rather than adding it again.
  scene->SetModal(&first, true);
  scene->SetModal(&second, true);
  scene->SetModal(&first, true);
  EXPECT_EQ(scene->GetModalStack(), (std::vector<cGameObject*>{&second, &first}));
  EXPECT_EQ(scene->GetTopModal(), &first);

  // Taking the top off shows the one below; taking the last one off leaves no top modal.
  scene->SetModal(&first, false);
  EXPECT_EQ(scene->GetModalTop(), &second);
  scene->SetModal(&second, false);
  EXPECT_EQ(scene->GetTopModal(), nullptr);
}

TEST_F(GameSceneLifetimeTest, TheTreeStartsWithTheDefaultCameraUnderTheRoot) {
  EXPECT_EQ(scene->GetRoot()->GetName(), "root");
  EXPECT_EQ(scene->GetRoot()->GetParent(), nullptr);
  EXPECT_EQ(scene->GetRoot()->FindChild("camera"), scene->GetDefaultCamera());
  // The draw list is reserved up front to at least kDrawListReserve entries.
  EXPECT_GE(scene->GetDrawList().capacity(), cGameScene::kDrawListReserve);
}

// The scene is destroyed with objects still queued and a tree whose objects, as they go, post
// objects and open windows; posted objects are deleted, nothing reaches the dying scene.
TEST(GameSceneShutdownTest, QueuedObjectsAreDeletedAndLatePostsAreRefused) {
  int deletedObjects = 0;
  int releasedDelegates = 0;
  // Hooks an on_delete handler that counts the deletion, and returns the object so it can be
  // passed inline to AddObject.
  auto countDeletion = [&](cGameObject* object) {
    object->SetEventHandler("on_delete", MakeCall([&](cGameObject*) { ++deletedObjects; }));
    return object;
  };
  {
    // services and the scene are made inside this block. The scene is never deleted here, so the
    // checks after the block observe its end at the closing brace.
    cSingletonList services;
    auto* scene = new cGameScene(services);
    ASSERT_EQ(GetGameScene(), scene);
    // No Update runs, so queued is still waiting when the scene goes; both its deletion and its
    // delegate's release are counted.
    scene->AddObject(countDeletion(new cGameObject("queued", nullptr)), scene->GetRoot(),
                     MakeCall([](cGameObject*) {}, &releasedDelegates));

    auto* window = new cGameObject("window", scene->GetDefaultCamera());
    scene->SetModal(window, true);
    // Runs while window is deleted during teardown, so the SetModal and AddObject calls reach a
    // scene that is going. The late object is counted as deleted and its delegate as released,
    // rather than attached.
    window->SetEventHandler("on_delete", MakeCall([&, scene](cGameObject* dying) {
                              scene->SetModal(dying, true);
                              scene->AddObject(countDeletion(new cGameObject("late", nullptr)), nullptr,
                                               MakeCall([](cGameObject*) {}, &releasedDelegates));
                            }));
  }
  EXPECT_EQ(deletedObjects, 2) << "the queued object and the late one";
  EXPECT_EQ(releasedDelegates, 2);
  EXPECT_FALSE(cGameScene::IsAlive());
}

// Only the scene GetGameScene gives sets and clears the alive flag.
TEST_F(GameSceneLifetimeTest, ASecondSceneLeavesTheAccessorsSceneAlone) {
  {
    // A second scene with its own services is destroyed at the block's end. It neither replaces
    // GetGameScene's scene nor clears the alive flag.
    cSingletonList other;
    auto* second = new cGameScene(other);
    EXPECT_EQ(GetGameScene(), scene);
    EXPECT_NE(second, scene);
  }
  EXPECT_TRUE(cGameScene::IsAlive());
  EXPECT_EQ(GetGameScene(), scene);
}
