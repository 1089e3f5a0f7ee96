/*
 * Keeps one slot's item, count and events, and animates it from Update. Update runs the fade-out,
 * hover growth, fly-ins and slides. Each fly-in stays in mFlyIns until its timer and particles
 * finish; Arrive then shows the count label, and Draw shows the resting item only after that. A
 * slide ends in EndMove, which moves the state machine on: kMergingAway fades in place as
 * kEmptying and then empties, while kMerging becomes the combined item.
 */
#include "sources/cInventorySlot.h"

#include <algorithm>

#include "source/core/MathUtils.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"
#include "source/impl/cObjectFactory.h"
#include "sources/ItemCount.h"

namespace {

// The neutral source matrix passed to AddCount when no flight is started.
D3DXMATRIX Identity() {
  D3DXMATRIX identity;
  D3DXMatrixIdentity(&identity);
  return identity;
}

// Writes only the translation row, keeping any rotation or scale.
void SetTranslation(D3DXMATRIX& matrix, const D3DXVECTOR3& position) {
  matrix._41 = position.x;
  matrix._42 = position.y;
  matrix._43 = position.z;
}

}  // namespace

void RegisterInventoryKind() {
  GetGameScene()->GetFactory().RegisterKind(cInventorySlot::kKeyword, &CreateKind<cInventorySlot>);
}

cInventorySlot::cInventorySlot(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent),
      mOnClick(&RegisterEvent("click")),
      mOnSelect(&RegisterEvent("select")),
      mOnDrop(&RegisterEvent("drop")) {
  // The model only gives the slot a collision mesh for hit tests; LoadShape loads it on first use.
  SetModel(&mMeshModel);
  mMeshModel.Attach(this);
}

// The model goes before the object, so the tree no longer reaches it.
cInventorySlot::~cInventorySlot() {
  SetModel(nullptr);
  Collision().SetMesh(nullptr);
}

void cInventorySlot::LoadShape() {
  if (mMeshModel.HasLoadRequest()) mMeshModel.LoadDeferred();
}

void cInventorySlot::OnLoaded() {
  SetSortRecursive(kSort);
  if (cGameObject* label = GetCountText()) label->SetEnabled(false);
}

bool cInventorySlot::HandleInput() {
  if (mCount <= 0) return false;
  LoadShape();
  // LoadShape runs first so the hit test has a mesh to test against.
  mHovered = Collision().HitTest(GetLocalPickRay());
  if (!mHovered) return false;
  Fire(*mOnSelect);
  // "select" fires on every input pass while hovered; "click" fires as well when the left button
  // is pressed.
  if (IsLeftButtonPressed()) Fire(*mOnClick);
  return false;
}

void cInventorySlot::SetItem(const std::string& name) {
  // A new item cancels any fade and undoes a faded alpha.
  SetColor(1, 1, 1, 1);
  mItemName = name;
  mFadeTimer = -1;
  mCount = 0;
  mState = kIdle;
  mArrived = false;
  if (cGameObject* label = GetCountText()) label->SetVisible(false);
  if (name.empty()) {
    mView.reset();
    return;
  }
  D3DXMATRIX local = GetLocalMatrix();
  local._43 = kItemLocalDepth;
  SetLocalMatrix(local);
  mView = std::make_unique<cMesh>(name);
}

void cInventorySlot::AddCount(const D3DXMATRIX& source, int32_t n, bool fly,
                              std::unique_ptr<cParticleSystem> effect) {
  const int32_t old = mCount;
  mCount += n;
  // A negative n, or fly false, shows the item at once, and the unused effect is destroyed at
  // return.
  const bool flying = n > 0 && fly;
  if (flying) {
    StartFlight(source, std::move(effect));
  } else {
    ShowCountAtOnce();
  }
  // Example: count 1 with n = -1 gives 0, so the slot empties and fires "drop". Count 0 with n =
  // -1 gives -1, and no drop fires.
  if (old > 0 && mCount < 1) Empty();
  // With a flight the number waits for the arrival.
  if (mCount <= 1) {
    SetCountText("");
  } else if (!flying) {
    SetCountText(std::to_string(mCount));
  }
}

void cInventorySlot::StartFlight(const D3DXMATRIX& source, std::unique_ptr<cParticleSystem> effect) {
  auto flight = std::make_unique<cFlyIn>();
  // Each flight draws its own copy of the mesh, so a later reset of mView leaves flights still in
  // the air.
  if (mView != nullptr) flight->view = std::make_unique<cMesh>(*mView);
  flight->start = flight->current = source;
  flight->effect = std::move(effect);
  if (flight->effect != nullptr) {
    flight->effect->SetLooping(false);
    flight->effect->SetDuration(kFlightEffectTime);
  }
  mFlyIns.push_back(std::move(flight));
}

void cInventorySlot::ShowCountAtOnce() {
  if (cGameObject* label = GetCountText()) label->SetVisible(true);
  mArrived = true;
}

void cInventorySlot::SetCountText(const std::string& text) {
  if (cGameObject* label = GetCountText()) label->SetString("text", text);
}

// An empty slot names no item: a name left behind would still answer for the item it showed.
void cInventorySlot::Empty() {
  mCount = 0;
  mItemName.clear();
  mView.reset();
  Fire(*mOnDrop);
}

void cInventorySlot::RefreshCountText() {
  if (mCount == 1) {
    SetCountText("");
  } else if (mCount > 1) {
    SetCountText(std::to_string(mCount));
  }
}

void cInventorySlot::MoveTo(const D3DXVECTOR3& position) {
  if (mState != kIdle) return;
  mMoveTimer = kMoveTime;
  mMoveVelocity = Vec3Subtract(position, WorldPosition());
  mMoveTarget = position;
}

void cInventorySlot::MergeTo(const D3DXVECTOR3& point) {
  MoveTo(point);
  mState = kMergingAway;
  mPendingName.clear();
}

void cInventorySlot::BecomeMergeResult(const std::string& pendingName) {
  mState = kMerging;
  mPendingName = pendingName;
}

void cInventorySlot::ClearViews() {
  mView.reset();
  mFlyIns.clear();
}

void cInventorySlot::Update(float dt) {
  cGameObject::Update(dt);
  UpdateFade(dt);
  UpdateHover(dt);
  UpdateFlights(dt);
  UpdateMove(dt);
}

void cInventorySlot::UpdateFade(float dt) {
  if (mFadeTimer <= 0) return;
  // Example: 0.15 s into the fade, the alpha is 0.15 / 0.3 = 0.5. The alpha is clamped at 0 once
  // the timer passes zero.
  mFadeTimer -= dt;
  SetColor(1, 1, 1, Clamp(mFadeTimer / kFadeTime, 0.0f, 1.0f));
}

void cInventorySlot::UpdateHover(float dt) {
  // Grows or shrinks by dt per second between 1 and 1.12, so a full grow takes 0.12 s.
  mScale = Clamp(mHovered ? mScale + dt : mScale - dt, 1.0f, kHoverScale);
}

void cInventorySlot::UpdateFlights(float dt) {
  // erase returns the next element, and each finished flight calls Arrive once.
  for (auto flight = mFlyIns.begin(); flight != mFlyIns.end();) {
    if (!StepFlight(**flight, dt)) {
      ++flight;
      continue;
    }
    flight = mFlyIns.erase(flight);
    Arrive();
  }
}

// The first kFlightFadeTime the item fades in where it starts; then it moves, 70 % of the way in
// the first kFlightSlowdown seconds and the rest in the last kFlightSlowdown.
bool cInventorySlot::StepFlight(cFlyIn& flight, float dt) {
  // Worked trace: the timer runs from 1.1. At timer 0.95 the alpha is 1 - 0.15 / 0.3 = 0.5.
  // Progress then grows at 0.7 / 0.4 = 1.75 per second until the timer reaches 0.4, then at 0.75
  // per second, reaching 1. The path is recomputed each step towards the slot's current position,
  // so a slot that is sliding is still reached.
  const float old = flight.timer;
  flight.timer -= dt;
  if (old >= kFlightFadeEnd) {
    flight.colour.a = 1.0f - Clamp((flight.timer - kFlightFadeEnd) / kFlightFadeTime, 0.0f, 1.0f);
  } else {
    const float share = old >= kFlightSlowdown ? kFlightFastShare : 1.0f - kFlightFastShare;
    flight.progress = Clamp(flight.progress + dt * share / kFlightSlowdown, 0.0f, 1.0f);
    const D3DXVECTOR3 start = TranslationOf(flight.start);
    SetTranslation(flight.current,
                   Vec3Add(start, Vec3Scale(Vec3Subtract(WorldPosition(), start), flight.progress)));
  }
  bool effectDone = true;
  if (flight.effect != nullptr) {
    D3DXMATRIX transform = flight.effect->GetTransform();
    // The particles follow the flying item's x and y at their own depth.
    SetTranslation(transform, {flight.current._41, flight.current._42, kEffectDepth});
    flight.effect->SetTransform(transform);
    flight.effect->Update(dt);
    effectDone = !flight.effect->IsPlaying();
  }
  return flight.timer < 0 && effectDone;
}

void cInventorySlot::Arrive() {
  mArrived = true;
  cGameObject* label = GetCountText();
  if (label == nullptr) return;
  label->SetSortRecursive(kCountSort);
  // With a flight, AddCount left the number unset, so it is written here on arrival.
  if (mCount > 1) SetCountText(std::to_string(mCount));
  label->SetVisible(true);
  D3DXMATRIX world = label->GetWorldMatrix();
  world._43 = GetWorldMatrix()._43;
  label->SetWorldMatrix(world);
}

void cInventorySlot::UpdateMove(float dt) {
  if (mMoveTimer < 0) return;
  // mMoveVelocity is the whole displacement. Scaled by dt * 2 over kMoveTime (0.5 s), it covers
  // that distance once; for example, 100 units at dt 0.1 gives 20 units per step.
  D3DXVECTOR3 position = Vec3Add(WorldPosition(), Vec3Scale(mMoveVelocity, dt * 2));
  mMoveTimer -= dt;
  // Snaps exactly onto the target. The timer is set to -1 before EndMove so that EndMove can start
  // a new timed phase.
  if (mMoveTimer < 0) {
    mMoveTimer = -1;
    position = mMoveTarget;
    EndMove();
  }
  PlaceAt(position);
}

void cInventorySlot::EndMove() {
  // The old state is kept and reset to idle first, so a case can set a new state, as kMergingAway
  // does.
  const int32_t state = mState;
  mState = kIdle;
  switch (state) {
    case kMerging: {
      const cItemCount result = SplitItemCount(mPendingName);
      SetItem(result.item);
      // The combined item shows at once, with the item and count split from the pending name.
      AddCount(Identity(), result.count, false, nullptr);
      break;
    }
    case kEmptying:
      Empty();
      mMoveTimer = -1;
      break;
    case kMergingAway:
      // It stays in place while it fades, then empties.
      mFadeTimer = kFadeTime;
      // The move timer also times the fade; with zero velocity the slot stays where it is.
      mMoveTimer = kFadeTime;
      mMoveVelocity = {0, 0, 0};
      mState = kEmptying;
      break;
    default:
      break;
  }
}

D3DXVECTOR3 cInventorySlot::WorldPosition() const { return TranslationOf(GetWorldMatrix()); }

void cInventorySlot::PlaceAt(const D3DXVECTOR3& position) {
  D3DXMATRIX world = GetWorldMatrix();
  SetTranslation(world, position);
  SetWorldMatrix(world);
}

void cInventorySlot::Draw() {
  LoadShape();
  cDirectXGraphics* graphics = GetGraphics();
  for (const std::unique_ptr<cFlyIn>& flight : mFlyIns) {
    // A flight's particles draw even when it has no mesh view.
    if (flight->effect != nullptr) flight->effect->Draw();
    if (flight->view == nullptr) continue;
    D3DXMATRIX world = flight->current;
    world._43 = kFlightDepth;
    graphics->SetWorld(world);
    flight->view->Draw(flight->colour);
  }
  // The resting item waits for mArrived, so an item still flying is not also drawn in the slot.
  if (mView == nullptr || !mArrived) return;
  graphics->SetWorld(ItemMatrix());
  mView->Draw(GetEffectiveColor());
}

D3DXMATRIX cInventorySlot::ItemMatrix() const {
  // A view without a mesh has an empty box and draws nothing.
  const cAABB box = mView != nullptr ? mView->GetBox() : cAABB{};
  // An empty box, where min.x > max.x, uses the origin as centre.
  const D3DXVECTOR3 centre = box.min.x <= box.max.x ? GetBoxCenter(box) : D3DXVECTOR3{};
  D3DXMATRIX scale;
  D3DXMatrixScaling(&scale, mScale, mScale, mScale);
  D3DXMATRIX placed = GetWorldMatrix();
  // Example: box centre (10, -5, 3) at scale 1.12 moves x by -11.2 and y by +5.6, and z becomes
  // -1083.
  placed._41 -= centre.x * mScale;
  placed._42 -= centre.y * mScale;
  placed._43 = kItemDepth - centre.z;
  D3DXMATRIX matrix;
  MatrixMultiply(matrix, scale, placed);
  return matrix;
}
