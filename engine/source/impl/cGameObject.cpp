/*
 * Implements the scene tree node. Construction registers the "on_delete" and "on_input" events and
 * the properties, attaches to the parent and derives transforms; destruction undoes this and
 * deletes the children. Update, CollectForDrawing, DrawTree, DispatchInput, LoadDeferred,
 * UpdateTransforms, HitTest and IsAnimating handle the object first, then recurse into the
 * children in list order. Update and DispatchInput stop their walk once the child list changes
 * under them. LoadFromNode builds a whole subtree from scene file data through the scene's object
 * factory and ends with OnLoaded.
 */
#include "source/impl/cGameObject.h"

#include "source/core/MathUtils.h"
#include "source/core/cAccessorProperty.h"
#include "source/core/cLog.h"
#include "source/core/cNameRegistry.h"
#include "source/directx/cCamera.h"
#include "source/directx/GraphicsGlobals.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/cGUIDHandler.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cGraphicsModel.h"
#include "source/impl/cSceneFileData.h"

namespace {

constexpr const char* kSourceFile = "source\\cGameObject";

// Culling: false only when the box lies wholly outside the view of the camera the device applied
// last. Without a device or a current camera nothing is culled.
bool CurrentCameraSees(const cAABB& box) {
  // Without a graphics device, everything counts as visible.
  if (!cDirectXGraphics::IsAlive()) return true;
  const cCamera* camera = GetGraphics()->GetCurrentCamera();
  return camera == nullptr || camera->GetFrustum().ContainsBox(box);
}

}  // namespace

cGameObject::cGameObject(const std::string& name, cGameObject* parent)
    : cChildList(this), cObjectAttributes(this), mName(name) {
  mOnDelete = &RegisterEvent("on_delete");
  mOnInput = &RegisterEvent("on_input");
  if (parent != nullptr) SetParent(parent, false);
  // Forced recomputation, so a new object starts with world and colour values relative to the
  // parent it was just attached to.
  UpdateTransforms(true, true);
  RegisterProperties();
}

cGameObject::~cGameObject() {
  // The object leaves the GUID registry first, so no lookup reaches it while it is being torn
  // down.
  if (mGuidHandler != nullptr) mGuidHandler->Unregister(this);
  // This fires while the object is still in its parent's child list, so handlers can still find it
  // there.
  Fire(*mOnDelete);
  SetParent(nullptr, false);
  // At shutdown the scene may already be gone.
  if (cGameScene::IsAlive()) GetGameScene()->SetModal(this, false);
  DeleteChildren();
}

void cGameObject::RegisterProperties() {
  mProperties.RegisterInt("sort", &mSort);
  mProperties.RegisterBool("light_rec", &mLightRec);
  mProperties.RegisterBool("visible", &mVisible);
  // There is no getter: "uid" can only be written, and writing it calls SetGuid.
  mProperties.Install("uid", cPropertyRef(new cAccessorProperty<cGameObject, GUID>(
                                 this, &cGameObject::SetUidProperty, nullptr)));
  mProperties.Install("collision", cPropertyRef(new cAccessorProperty<cGameObject, std::string>(
                                       this, &cGameObject::SetCollisionProperty, nullptr)));
}

bool cGameObject::HandleInput() {
  Fire(*mOnInput);
  return false;
}

void cGameObject::SetModelByName(const std::string& name) {
  if (mModel != nullptr) mModel->SetModel(name);
}

void cGameObject::Draw() {
  if (mModel != nullptr && !mHidden) mModel->Draw();
}

void cGameObject::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  // The gate prunes the whole subtree, not just this object.
  if (GetEffectiveColor().a <= kDrawAlphaGate) return;
  if (mModel != nullptr || mCollectWithoutModel) {
    bool inView = true;
    if (GetGameScene()->IsCulling()) {
      // The world box is refreshed first, so the frustum test uses the current placement.
      RefreshWorldBounds();
      inView = CurrentCameraSees(GetWorldBox());
    }
    // The camera stored is the one in force now; a camera object collected earlier may have
    // replaced it through the reference.
    if (inView) list.push_back({this, camera});
  }
  for (size_t i = 0; i < GetChildren().size(); ++i) {
    cGameObject* child = GetChildren()[i];
    if (child->IsVisible()) child->CollectForDrawing(list, camera);
  }
}

void cGameObject::Update(float dt) {
  if (mModel != nullptr) mModel->Update(dt);
  cAnimationPlayer* player = mObjectAnimation.GetPlayer();
  if (player != nullptr && player->IsPlaying()) player->Update(dt);
  UpdateChildren(dt);
}

// A marked child is taken out and deleted, and the walk goes on with the child that moved into
// its place; its "on_delete" handler may have changed the list, so the position is checked
// against the list as it now is. An update that changed the list ends the walk.
void cGameObject::UpdateChildren(float dt) {
  MarkListUnchanged();
  size_t index = 0;
  while (index < GetChildren().size()) {
    cGameObject* child = GetChildren()[index];
    if (child->mMarkedForDelete) {
      // The index is not advanced. Example: for children [A, B, C] with B marked, B is deleted at
      // index 1, then C, now at index 1, is handled.
      delete DetachAt(index);
      continue;
    }
    // Invisible children are skipped for updating, but they are still deleted once marked.
    if (child->IsVisible()) child->Update(dt);
    if (!IsListUnchanged()) return;
    ++index;
  }
}

void cGameObject::DrawTree() {
  if (!IsVisible()) return;
  if (mModel != nullptr) mModel->Draw();
  for (size_t i = 0; i < GetChildren().size(); ++i) {
    cGameObject* child = GetChildren()[i];
    if (child->IsVisible()) child->DrawTree();
  }
}

void cGameObject::LoadDeferred() {
  // This returns for the whole subtree, since the children are reached only through this call.
  if (GetGameScene()->LoadsImmediately()) return;
  if (mModel != nullptr) mModel->LoadDeferred();
  for (size_t i = 0; i < GetChildren().size(); ++i) GetChildren()[i]->LoadDeferred();
}

void cGameObject::DispatchInput(bool gated) {
  cGameScene* scene = GetGameScene();
  PrepareInput();
  // Example: while gated, a non-top object does not handle input and its children stay gated. The
  // modal top's HandleInput result decides for its subtree, so false ungates it. Ungated objects
  // gate their children by returning true.
  if (!gated || scene->GetModalTop() == this) gated = HandleInput();
  MarkListUnchanged();
  for (size_t i = 0; i < GetChildren().size(); ++i) {
    // The stop is checked before each child, so a handler can end the rest of the pass.
    if (scene->IsInputPassStopped()) return;
    cGameObject* child = GetChildren()[i];
    if (child->IsVisible() && child->IsEnabled()) child->DispatchInput(gated);
    if (!IsListUnchanged()) return;
  }
}

void cGameObject::LoadFromNode(const cSceneFileNode& node) {
  if (!node) return;
  if (!node.Model().empty()) SetModelByName(std::string(node.Model()));
  const cSceneFileData& scene = node.Scene();
  if (mModel != nullptr) {
    for (const SceneFileAnimationPair& pair : node.AnimationPairs()) {
      mModel->SetAnimSpeed(std::string(scene.String(pair.name)), pair.speed);
    }
  }
  SetLocalMatrix(node.Matrix());
  const cColor& color = node.Color();
  SetColor(color.r, color.g, color.b, color.a);
  // Forced here because a node can be loaded long after construction; the world and colour must
  // match the new matrix and colour at once.
  RefreshWorld(true);
  RefreshColor(true);
  // The track captures its base pose from the local matrix, so it is set after the node's matrix.
  if (!node.Track().empty()) mObjectAnimation.SetTrack(std::string(node.Track()));
  if (cAnimationPlayer* player = mObjectAnimation.GetPlayer()) {
    for (const SceneFileMotion& motion : node.Motions()) {
      player->AddMotion(std::string(scene.String(motion.name)),
                        {motion.first, motion.last, motion.length, motion.loop != 0});
    }
  }
  for (const SceneFileAttributePair& pair : node.AttributePairs()) {
    SetString(std::string(scene.String(pair.name)), std::string(scene.String(pair.value)));
  }
  LoadChildrenFromNode(node, kSourceFile, 265, 266);
  OnLoaded();
}

void cGameObject::LoadChildrenFromNode(const cSceneFileNode& node, const char* logFile, int parentLine,
                                       int failureLine) {
  // Each child node is tagged as needing shaders, needing none, or accepting either; this is the
  // tag that matches the device.
  const int32_t deviceShaders = ShadersAvailable ? kSceneNeedsShaders : kSceneNeedsNoShaders;
  for (int32_t i = 0; i < node.ChildCount(); ++i) {
    const cSceneFileNode childNode = node.Child(i);
    const int32_t requirement = childNode.Record().shaderRequirement;
    // The child is never created, so its whole subtree is dropped too.
    if (requirement != kSceneAnyShaders && requirement != deviceShaders) continue;
    const std::string name(childNode.Name());
    const std::string kind(childNode.Kind());
    cGameObject* child = GetGameScene()->GetFactory().CreateObject(kind, name, this);
    if (child == nullptr) {
      LogAt(cLog::kError, logFile, parentLine, "Parent: %s\n", mName.c_str());
      LogAt(cLog::kError, logFile, failureLine, "Create object failed: %s, %s \n", name.c_str(), kind.c_str());
      continue;
    }
    // The node's flags are applied here because LoadFromNode leaves the object's own visible and
    // enabled flags unchanged.
    child->SetEnabled(childNode.IsEnabled());
    child->SetVisible(childNode.IsVisible());
    child->LoadFromNode(childNode);
  }
}

void cGameObject::UpdateTransforms(bool worldChanged, bool colorChanged) {
  // The refresh reports whether the value actually changed, and that result is passed down, so
  // children recompute only below a change.
  worldChanged = RefreshWorld(worldChanged);
  colorChanged = RefreshColor(colorChanged);
  RefreshEffectiveFlags(GetParent());
  for (cGameObject* child : GetChildren()) child->UpdateTransforms(worldChanged, colorChanged);
}

void cGameObject::MarkForDelete() {
  if (!cGameScene::IsAlive()) {
    // With no scene there is no lock to take.
    mMarkedForDelete = true;
    return;
  }
  // The flag is set under the scene's lock, so it does not change while the lock is held
  // elsewhere.
  cAutoLock lock(GetGameScene()->Lock());
  mMarkedForDelete = true;
}

void cGameObject::MoveInSiblings(bool toFront) {
  if (GetParent() != nullptr) GetParent()->MoveChild(this, toFront);
}

void cGameObject::SetModal(bool on) { GetGameScene()->SetModal(this, on); }

void cGameObject::SetSortRecursive(int sort) {
  mSort = sort;
  for (cGameObject* child : GetChildren()) child->SetSortRecursive(sort);
}

void cGameObject::SetGuid(const GUID& guid) {
  if (mGuidHandler != nullptr) LogAt(cLog::kAbort, kSourceFile, 380, "GUID already registered");
  // A scene without a handler leaves mGuidHandler null, so the destructor skips Unregister.
  mGuidHandler = GetGameScene()->GetGuidHandler();
  if (mGuidHandler != nullptr) mGuidHandler->Register(guid, this);
}

cObjectDelegateRef& cGameObject::RegisterEvent(const std::string& event) {
  // operator[] creates an empty entry on first use; the reference stays valid because std::map
  // nodes do not move.
  return mEvents[GetNameRegistry()->GetId(event)];
}

void cGameObject::SetEventHandler(const std::string& event, const cObjectDelegateRef& handler) {
  mEvents[GetNameRegistry()->GetId(event)] = handler;
}

void cGameObject::FireEvent(const std::string& event) {
  const int id = GetNameRegistry()->GetId(event);
  // lower_bound with a key check looks the event up without inserting an entry, which operator[]
  // would do.
  auto found = mEvents.lower_bound(id);
  if (found != mEvents.end() && found->first == id) Fire(found->second);
}

// The handler may rebind or unbind the event it runs for; the copy keeps its delegate alive
// until the call returns.
void cGameObject::Fire(const cObjectDelegateRef& entry) {
  if (!entry) return;
  cObjectDelegateRef running = entry;
  running->Invoke(this);
}

cRay cGameObject::GetLocalPickRay() {
  const cRay& ray = GetGameScene()->GetPickRay();
  const D3DXMATRIX& inverse = GetInverseWorld();
  cRay local;
  D3DXVECTOR3 end;
  Vec3Transform(local.origin, ray.origin, inverse);
  // The end point is transformed rather than the direction, so the inverse's translation cancels
  // out in the subtraction while its scale stays in the direction.
  Vec3Transform(end, Vec3Add(ray.origin, ray.direction), inverse);
  local.direction = Vec3Subtract(end, local.origin);
  return local;
}

bool cGameObject::HitTest() {
  // The own shape is tested first; the children are tried only on a miss, and the first hit ends
  // the search.
  if (Collision().HitTest(GetLocalPickRay())) return true;
  for (cGameObject* child : GetChildren()) {
    if (child->IsVisible() && child->IsEnabled() && child->HitTest()) return true;
  }
  return false;
}

bool cGameObject::GetObjectBoxHit() { return GetLocalBox().HitsSegment(GetLocalPickRay()); }

bool cGameObject::IsAnimating() const {
  if (mModel != nullptr && mModel->IsPlaying()) return true;
  const cAnimationPlayer* player = mObjectAnimation.GetPlayer();
  if (player != nullptr && player->IsPlaying()) return true;
  for (const cGameObject* child : GetChildren()) {
    if (child->IsAnimating()) return true;
  }
  return false;
}

void RefreshTransforms(cGameObject* object) { object->UpdateTransforms(true, true); }
