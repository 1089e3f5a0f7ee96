/*
 * Tests cGameObject's per-frame behaviour on a shared scene fixture, cSceneObjectTest, aliased
 * under four names so results group by topic. The update tests check deferred deletion, visibility
 * gating, and whether a walk over the sibling list stops or goes on when that list changes
 * mid-walk. The transform tests check how colour, flags, world matrices, bounds and pick rays
 * combine down the tree after UpdateTransforms or RefreshTransforms. The draw tests check what
 * CollectForDrawing, Draw and DrawTree visit. The tree tests cover destruction order, the modal
 * stack, sibling moves and recursive sort.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "source/core/MathUtils.h"
#include "source/directx/cCamera.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cGameScene.h"
#include "support/MathExpect.h"
#include "support/ObjectProbes.h"

namespace {

using GameObjectUpdateTest = cSceneObjectTest;
using GameObjectTransformTest = cSceneObjectTest;
using GameObjectDrawTest = cSceneObjectTest;
using GameObjectTreeTest = cSceneObjectTest;

// Builds a pure translation with D3DX; in its row-vector layout the offset sits in the fourth row,
// which Position reads back.
D3DXMATRIX Translation(float x, float y, float z) {
  D3DXMATRIX matrix;
  D3DXMatrixTranslation(&matrix, x, y, z);
  return matrix;
}

// Reads the translation row of a D3DX matrix; for example, Translation(1, 2, 3) gives {1, 2, 3}.
D3DXVECTOR3 Position(const D3DXMATRIX& matrix) { return {matrix._41, matrix._42, matrix._43}; }

}  // namespace

// The mark alone does not remove the child: while the parent is hidden, an Update leaves the child
// findable, and only the Update after the parent is shown removes it.
TEST_F(GameObjectUpdateTest, MarkedChildWaitsWhileItsParentIsHidden) {
  cGameObject root("root", nullptr);
  auto* parent = new cGameObject("parent", &root);
  auto* child = new cProbeObject("child", parent);
  parent->SetVisible(false);
  child->MarkForDelete();

  root.Update(0.1f);
  EXPECT_EQ(parent->FindChild("child"), child);

  parent->SetVisible(true);
  root.Update(0.1f);
  EXPECT_EQ(parent->FindChild("child"), nullptr);
}

// Each case changes root's child list from inside the first child's update handler. The test
// expects that frame's walk to stop right after first, so second and any newly added child get no
// update. The following frame walks the whole list.
TEST_F(GameObjectUpdateTest, HandlerThatChangesTheSiblingsEndsTheWalk) {
  struct {
    const char* change;
    std::function<void(cGameObject& root)> apply;
  } cases[] = {
      {"add", [](cGameObject& root) { new cProbeObject("added", &root); }},
      {"remove", [](cGameObject& root) { delete root.FindChild("last"); }},
      {"reorder", [](cGameObject& root) { root.FindChild("last")->MoveInSiblings(true); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.change);
    cGameObject root("root", nullptr);
    auto* first = new cProbeObject("first", &root);
    auto* second = new cProbeObject("second", &root);
    new cProbeObject("last", &root);
    bool changed = false;
    // The changed flag limits the mutation to the first frame. root and changed are captured by
    // reference and outlive the handler's calls within this loop pass.
    first->onUpdate = [&] {
      if (!changed) c.apply(root);
      changed = true;
    };

    root.Update(0.1f);
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->updates, 0);
    // Only the add case creates "added"; in the other cases FindChild returns null and the check
    // is skipped.
    if (auto* added = static_cast<cProbeObject*>(root.FindChild("added"))) {
      EXPECT_EQ(added->updates, 0);
    }

    root.Update(0.1f);
    EXPECT_EQ(second->updates, 1) << "the next frame walks the whole list again";
  }
}

// b and c are neighbours, so deleting b must not make the walk skip c's deletion; d, after both,
// still gets its update in the same frame.
TEST_F(GameObjectUpdateTest, AdjacentMarkedSiblingsAreBothDeletedAndTheWalkGoesOn) {
  cGameObject root("root", nullptr);
  new cProbeObject("a", &root);
  new cProbeObject("b", &root);
  new cProbeObject("c", &root);
  auto* d = new cProbeObject("d", &root);
  root.FindChild("b")->MarkForDelete();
  root.FindChild("c")->MarkForDelete();

  root.Update(0.1f);
  EXPECT_EQ(Names(root.GetChildren()), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(d->updates, 1);
}

// The deleted child's handler deletes a sibling: the walk reads the list as it now is, without
// touching the deleted objects (AddressSanitizer watches).
TEST_F(GameObjectUpdateTest, OnDeleteHandlerThatDeletesASiblingLeavesTheWalkSound) {
  struct {
    const char* marked;
    const char* deletedByHandler;
    std::vector<std::string> left;
  } cases[] = {
      {"a", "b", {"c"}},  // the next sibling
      {"b", "c", {"a"}},  // the last one: the walk ends at the list's new end
      {"b", "a", {"c"}},  // an earlier one: the walk goes on over the shifted list
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.marked);
    cGameObject root("root", nullptr);
    for (const char* name : {"a", "b", "c"}) new cProbeObject(name, &root);
    cGameObject* marked = root.FindChild(c.marked);
    // The victim's name is captured by value and looked up when the handler runs, so the handler
    // deletes whatever sibling has that name at that moment.
    const std::string victim = c.deletedByHandler;
    // root is captured by reference; the handler runs inside root.Update below, while root is
    // still alive.
    marked->SetEventHandler("on_delete", MakeCall([&root, victim](cGameObject*) { delete root.FindChild(victim); }));
    marked->MarkForDelete();

    root.Update(0.1f);
    // For example, in the first case a is marked and its handler deletes b, so only c remains.
    EXPECT_EQ(Names(root.GetChildren()), c.left);
  }
}

// The root's model counts one update, the visible child one, and the hidden child none, because a
// hidden child is not walked.
TEST_F(GameObjectUpdateTest, UpdateDrivesTheModelAndOnlyVisibleChildren) {
  cCountingModel model;
  cGameObject root("root", nullptr);
  root.SetModel(&model);
  auto* shown = new cProbeObject("shown", &root);
  auto* hidden = new cProbeObject("hidden", &root);
  hidden->SetVisible(false);

  root.Update(0.1f);
  EXPECT_EQ(model.updates, 1);
  EXPECT_EQ(shown->updates, 1);
  EXPECT_EQ(hidden->updates, 0);
}

// The effective colour is the per-channel minimum of the object's colour and its ancestors':
// parent (1, 0.2, 1, 0.5) with child (0.5, 1, 1, 1) gives (0.5, 0.2, 1, 0.5). The changed flag is
// cleared first, so the test shows that UpdateTransforms sets it again.
TEST_F(GameObjectTransformTest, EffectiveColourIsTheMinimumDownTheTree) {
  cGameObject root("root", nullptr);
  auto* parent = new cGameObject("parent", &root);
  auto* child = new cGameObject("child", parent);
  parent->SetColor(1.0f, 0.2f, 1.0f, 0.5f);
  child->SetColor(0.5f, 1.0f, 1.0f, 1.0f);
  child->ClearColorChanged();

  root.UpdateTransforms(false, false);
  const cColor& colour = child->GetEffectiveColor();
  EXPECT_FLOAT_EQ(colour.r, 0.5f);
  EXPECT_FLOAT_EQ(colour.g, 0.2f);
  EXPECT_FLOAT_EQ(colour.b, 1.0f);
  EXPECT_FLOAT_EQ(colour.a, 0.5f);
  EXPECT_TRUE(child->IsColorChanged());
}

// Effective visibility and effective enablement are each the AND of the flag along the ancestry. A
// false parent flag turns off only the matching effective flag of the child, and the two flags do
// not affect each other.
TEST_F(GameObjectTransformTest, EffectiveFlagsNeedTheWholeAncestry) {
  struct {
    bool parentVisible, parentEnabled, childVisible, childEnabled;
    bool effectiveVisible, effectiveEnabled;
  } cases[] = {
      {true, true, true, true, true, true},
      {false, true, true, true, false, true},
      {true, false, true, true, true, false},
      {true, true, false, false, false, false},
  };
  for (const auto& c : cases) {
    cGameObject root("root", nullptr);
    auto* parent = new cGameObject("parent", &root);
    auto* child = new cGameObject("child", parent);
    parent->SetVisible(c.parentVisible);
    parent->SetEnabled(c.parentEnabled);
    child->SetVisible(c.childVisible);
    child->SetEnabled(c.childEnabled);

    root.UpdateTransforms(false, false);
    EXPECT_EQ(child->IsEffectiveVisible(), c.effectiveVisible);
    EXPECT_EQ(child->IsEffectiveEnabled(), c.effectiveEnabled);
  }
}

// Changing enablement calls the refresh hook once, which cProbeObject counts; changing visibility
// does not call it.
TEST_F(GameObjectTransformTest, SetEnabledRefreshesTheObjectsState) {
  cProbeObject object("object", nullptr);
  object.SetEnabled(false);
  EXPECT_FALSE(object.IsEnabled());
  EXPECT_EQ(object.refreshes, 1);
  object.SetVisible(false);
  EXPECT_EQ(object.refreshes, 1) << "visibility has no notification";
}

// The world matrix is local times parent world: a parent at x 10 and a child at (1, 2, 3) put the
// child at (11, 2, 3). The world-changed flag is raised when the world is recomputed to a new
// value, and it stays clear on a pass where nothing changed.
TEST_F(GameObjectTransformTest, WorldIsLocalTimesParentWorld) {
  cGameObject root("root", nullptr);
  auto* parent = new cGameObject("parent", &root);
  auto* child = new cGameObject("child", parent);
  parent->SetLocalMatrix(Translation(10, 0, 0));
  child->SetLocalMatrix(Translation(1, 2, 3));
  child->ClearWorldChanged();

  root.UpdateTransforms(false, false);
  ExpectVectorNear(Position(child->GetWorldMatrix()), {11, 2, 3});
  EXPECT_TRUE(child->IsWorldChanged());

  child->ClearWorldChanged();
  root.UpdateTransforms(false, false);
  EXPECT_FALSE(child->IsWorldChanged()) << "nothing changed since";
}

// from sits at x 10 and to at y 20, so child starts at world (11, 2, 3). Keeping the world gives a
// new local of (11, 2, 3) − (0, 20, 0) = (11, −18, 3). Keeping the local gives a world of (0, 20,
// 0) + (1, 2, 3) = (1, 22, 3). In both modes child is appended after to's existing child.
TEST_F(GameObjectTransformTest, SetParentKeepsTheWorldOrTheLocalMatrix) {
  for (bool keepWorld : {true, false}) {
    SCOPED_TRACE(keepWorld);
    cGameObject root("root", nullptr);
    auto* from = new cGameObject("from", &root);
    auto* to = new cGameObject("to", &root);
    new cGameObject("sibling", to);
    from->SetLocalMatrix(Translation(10, 0, 0));
    to->SetLocalMatrix(Translation(0, 20, 0));
    auto* child = new cGameObject("child", from);
    child->SetLocalMatrix(Translation(1, 2, 3));
    RefreshTransforms(&root);

    // The flag is set here so the test can see SetParent clear it.
    to->MarkListUnchanged();
    child->SetParent(to, keepWorld);
    RefreshTransforms(&root);

    EXPECT_EQ(Names(to->GetChildren()), (std::vector<std::string>{"sibling", "child"}));
    EXPECT_TRUE(from->GetChildren().empty());
    EXPECT_FALSE(to->IsListUnchanged());
    const D3DXVECTOR3 world = keepWorld ? D3DXVECTOR3{11, 2, 3} : D3DXVECTOR3{1, 22, 3};
    const D3DXVECTOR3 local = keepWorld ? D3DXVECTOR3{11, -18, 3} : D3DXVECTOR3{1, 2, 3};
    ExpectVectorNear(Position(child->GetWorldMatrix()), world);
    ExpectVectorNear(Position(child->GetLocalMatrix()), local);
  }
}

// Once detached, the child has no parent and is owned only by the unique_ptr, which deletes it;
// root no longer lists it.
TEST_F(GameObjectTransformTest, SetParentToNoneLeavesTheTree) {
  cGameObject root("root", nullptr);
  std::unique_ptr<cGameObject> child(new cGameObject("child", &root));
  child->SetParent(nullptr, false);
  EXPECT_EQ(child->GetParent(), nullptr);
  EXPECT_TRUE(root.GetChildren().empty());
}

// With the parent at (5, 5, 0), a world position of (7, 8, 9) gives a local of (2, 3, 9). After
// the refresh, the world reads back as (7, 8, 9).
TEST_F(GameObjectTransformTest, SetWorldMatrixDerivesTheLocalMatrix) {
  cGameObject root("root", nullptr);
  root.SetLocalMatrix(Translation(5, 5, 0));
  auto* child = new cGameObject("child", &root);
  RefreshTransforms(&root);

  child->SetWorldMatrix(Translation(7, 8, 9));
  ExpectVectorNear(Position(child->GetLocalMatrix()), {2, 3, 9});
  RefreshTransforms(&root);
  ExpectVectorNear(Position(child->GetWorldMatrix()), {7, 8, 9});
}

// The local box spans ±1, ±2 and ±3 on the three axes; moved by x 10, its world box spans 9 to 11
// in x, with y and z unchanged. The oriented box keeps the local x and y extents, takes z from
// cTransform::kFlatBoxHalfDepth, and is placed by the world matrix.
TEST_F(GameObjectTransformTest, BoundsFollowTheWorldMatrix) {
  cGameObject object("object", nullptr);
  cAABB box;
  box.SetFromPoints({-1, -2, -3}, {1, 2, 3});
  object.SetLocalBox(box);
  object.SetLocalMatrix(Translation(10, 0, 0));
  RefreshTransforms(&object);

  object.RefreshWorldBounds();
  ExpectVectorNear(object.GetWorldBox().min, {9, -2, -3});
  ExpectVectorNear(object.GetWorldBox().max, {11, 2, 3});

  const cOBB& flat = object.GetOrientedBox();
  ExpectVectorNear(flat.GetBox().min, {-1, -2, -cTransform::kFlatBoxHalfDepth});
  ExpectVectorNear(flat.GetBox().max, {1, 2, cTransform::kFlatBoxHalfDepth});
  ExpectVectorNear(Position(flat.GetMatrix()), {10, 0, 0});

  object.BuildOrientedBox(false);
  EXPECT_FLOAT_EQ(object.GetOrientedBox().GetBox().max.z, cTransform::kFlatBoxHalfDepth)
      << "a solid build is stale for a flat use";
}

// The world is a translation by (100, 50, 0), so the ray origin is moved back by it: (100, 50,
// −10) becomes (0, 0, −10) and (103, 50, −10) becomes (3, 0, −10). A translation leaves the
// direction unchanged. Only the first ray passes through the ±1 box; the second is 3 units off in
// x.
TEST_F(GameObjectTransformTest, PickRayIsTakenIntoObjectSpace) {
  cGameObject object("object", nullptr);
  cAABB box;
  box.SetFromPoints({-1, -1, -1}, {1, 1, 1});
  object.SetLocalBox(box);
  object.SetLocalMatrix(Translation(100, 50, 0));
  RefreshTransforms(&object);

  struct {
    cRay ray;
    D3DXVECTOR3 localOrigin;
    bool boxHit;
  } cases[] = {
      {{{100, 50, -10}, {0, 0, 20}}, {0, 0, -10}, true},
      {{{103, 50, -10}, {0, 0, 20}}, {3, 0, -10}, false},
  };
  for (const auto& c : cases) {
    // The pick ray is scene state, so each case sets it before the object derives its local copy.
    GetGameScene()->SetPickRay(c.ray);
    const cRay local = object.GetLocalPickRay();
    ExpectVectorNear(local.origin, c.localOrigin);
    ExpectVectorNear(local.direction, c.ray.direction);
    EXPECT_EQ(object.GetObjectBoxHit(), c.boxHit);
  }
  EXPECT_FALSE(object.HitTest()) << "no collision shape";
}

// A parent alpha at or below cGameObject::kDrawAlphaGate keeps the whole subtree out of the list,
// while 0.0002 and above let it in. When the subtree is collected, it adds two entries: the
// parent, which SetCollectWithoutModel admits without a model, and the child with a model. The
// sibling without a model adds none.
TEST_F(GameObjectDrawTest, CollectionSkipsTransparentSubtrees) {
  struct {
    float parentAlpha;
    size_t collected;
  } cases[] = {{0.0f, 0}, {cGameObject::kDrawAlphaGate, 0}, {0.0002f, 2}, {1.0f, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parentAlpha);
    cCountingModel model;
    cGameObject root("root", nullptr);
    auto* parent = new cGameObject("parent", &root);
    parent->SetCollectWithoutModel(true);
    parent->SetColor(1, 1, 1, c.parentAlpha);
    auto* child = new cGameObject("child", parent);
    child->SetModel(&model);
    new cGameObject("no model", parent);
    RefreshTransforms(&root);

    cDrawList list;
    // CollectForDrawing takes the camera as a reference to a pointer, so it needs a named
    // variable; null means no camera is in force.
    cCamera* camera = nullptr;
    root.CollectForDrawing(list, camera);
    EXPECT_EQ(list.size(), c.collected);
  }
}

// Only the visible child is collected, and its entry records the camera pointer that was in force
// when it was collected.
TEST_F(GameObjectDrawTest, CollectionEntersVisibleChildrenWithTheCameraInForce) {
  cCountingModel model;
  cGameObject root("root", nullptr);
  auto* shown = new cGameObject("shown", &root);
  auto* hidden = new cGameObject("hidden", &root);
  shown->SetModel(&model);
  hidden->SetModel(&model);
  hidden->SetVisible(false);
  RefreshTransforms(&root);

  cDrawList list;
  cCamera camera;
  cCamera* inForce = &camera;
  root.CollectForDrawing(list, inForce);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].object, shown);
  EXPECT_EQ(list[0].camera, &camera);
}

// SetHidden gates only the object's own Draw. DrawTree then draws the root and the visible child,
// but not the child that SetVisible(false) turned off.
TEST_F(GameObjectDrawTest, DrawSkipsHiddenObjectsAndDrawTreeSkipsInvisibleOnes) {
  cCountingModel rootModel, shownModel, invisibleModel;
  cGameObject root("root", nullptr);
  root.SetModel(&rootModel);
  auto* shown = new cGameObject("shown", &root);
  shown->SetModel(&shownModel);
  auto* invisible = new cGameObject("invisible", &root);
  invisible->SetModel(&invisibleModel);
  invisible->SetVisible(false);

  root.SetHidden(true);
  root.Draw();
  EXPECT_EQ(rootModel.draws, 0);
  root.SetHidden(false);
  root.Draw();
  EXPECT_EQ(rootModel.draws, 1);

  root.DrawTree();
  EXPECT_EQ(rootModel.draws, 2);
  EXPECT_EQ(shownModel.draws, 1);
  EXPECT_EQ(invisibleModel.draws, 0);
}

// SetModelByName on root, which has no model, changes nothing. IsAnimating on root sees the
// grandchild's playing model, and LoadDeferred from root reaches it too, but it loads nothing
// while the scene loads immediately.
TEST_F(GameObjectDrawTest, ModelOperationsAreForwarded) {
  cCountingModel model;
  cGameObject root("root", nullptr);
  auto* child = new cGameObject("child", new cGameObject("middle", &root));
  child->SetModel(&model);
  root.SetModelByName("ignored without a model");
  child->SetModelByName("scene.mesh");
  EXPECT_EQ(model.modelName, "scene.mesh");

  EXPECT_FALSE(root.IsAnimating());
  model.playing = true;
  EXPECT_TRUE(root.IsAnimating());

  root.LoadDeferred();
  EXPECT_EQ(model.deferredLoads, 0) << "models load at once";
  // With immediate loading off, the same call reaches the model's deferred load.
  GetGameScene()->SetLoadImmediately(false);
  root.LoadDeferred();
  EXPECT_EQ(model.deferredLoads, 1);
}

// Each object fires on_delete before its children go, and children are deleted from the last one
// back: root, then b, then a, then a's child a1.
TEST_F(GameObjectTreeTest, DestructionFiresOnDeleteThenDeletesChildrenLastFirst) {
  std::vector<std::string> order;
  auto record = MakeCall([&order](cGameObject* sender) { order.push_back(sender->GetName()); });
  auto* root = new cGameObject("root", nullptr);
  for (const char* name : {"a", "b"}) new cGameObject(name, root);
  new cGameObject("a1", root->FindChild("a"));
  root->SetEventHandler("on_delete", record);
  for (const char* path : {"a", "b", "a/a1"}) root->FindChildByPath(path)->SetEventHandler("on_delete", record);

  delete root;
  EXPECT_EQ(order, (std::vector<std::string>{"root", "b", "a", "a1"}));
}

// Setting modal twice pushes the window once; deleting the window removes it from the stack,
// leaving no modal top.
TEST_F(GameObjectTreeTest, DeletedObjectsLeaveTheModalStack) {
  cGameObject root("root", nullptr);
  auto* window = new cGameObject("window", &root);
  window->SetModal(true);
  window->SetModal(true);
  EXPECT_EQ(GetGameScene()->GetModalStack().size(), 1u);
  EXPECT_EQ(GetGameScene()->GetModalTop(), window);

  delete window;
  EXPECT_EQ(GetGameScene()->GetModalTop(), nullptr);
}

// MoveInSiblings(true) sends c to the front, and false sends it back to the end. MoveChild with an
// object that is not a child leaves the list as it was. SetSortRecursive reaches grandchildren.
TEST_F(GameObjectTreeTest, MoveInSiblingsAndSortRecursive) {
  cGameObject root("root", nullptr);
  for (const char* name : {"a", "b", "c"}) new cGameObject(name, &root);
  root.FindChild("c")->MoveInSiblings(true);
  EXPECT_EQ(Names(root.GetChildren()), (std::vector<std::string>{"c", "a", "b"}));
  root.FindChild("c")->MoveInSiblings(false);
  EXPECT_EQ(Names(root.GetChildren()), (std::vector<std::string>{"a", "b", "c"}));
  cGameObject stranger("stranger", nullptr);
  root.MoveChild(&stranger, true);
  EXPECT_EQ(Names(root.GetChildren()), (std::vector<std::string>{"a", "b", "c"}));
  stranger.MoveInSiblings(true);  // no parent: nothing

  new cGameObject("a1", root.FindChild("a"));
  root.SetSortRecursive(7);
  EXPECT_EQ(root.FindChildByPath("a/a1")->GetSort(), 7);
}
