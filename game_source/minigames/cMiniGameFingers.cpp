/*
 * Runs the fingers puzzle. On a press, HandleInput sends the frame to PickUp or PutDown; otherwise
 * it sends it to Carry. mHeld and mHeldMatrix remember the piece in hand and where it came from.
 * PutDown counts matches down in mRemaining, and Update solves once that count reaches zero.
 */
#include "minigames/cMiniGameFingers.h"

#include "source/impl/ControlInput.h"
#include "source/impl/cGameScene.h"

cMiniGameFingers::cMiniGameFingers(cGameObject* parent) : cMiniGameForm("fingers", parent) {
  ClipToChild("background");
  CollectNumberedChildren(mSlots, "red_", 1);
  CollectNumberedChildren(mPieces, "finger_d", 1);
  BindSound("bip", "bip");
  BindSound("error", "error");
}

void cMiniGameFingers::Open() {
  cMiniGameForm::Open();
  for (cGameObject* piece : mPieces) {
    piece->SetColor(1, 1, 1, 1);
    piece->SetEnabled(true);
  }
  mHeld = nullptr;
  // With no pieces the count starts at 0, so the first update solves.
  mRemaining = int32_t(mPieces.size());
}

bool cMiniGameFingers::HandleInput() {
  if (IsSolved()) return false;
  if (!IsLeftButtonPressed()) {
    if (mHeld != nullptr) Carry();
  } else if (mHeld == nullptr) {
    PickUp();
  } else {
    PutDown();
  }
  return false;
}

void cMiniGameFingers::PickUp() {
  for (cGameObject* piece : mPieces) {
    // Placed pieces are disabled, so they are never picked up again; the first piece in index
    // order wins.
    if (!piece->IsEnabled() || !IsUnderPointer(piece)) continue;
    mHeld = piece;
    mHeldMatrix = piece->GetWorldMatrix();
    return;
  }
}

// The piece goes back to where it was taken whatever it is put on: a placed piece stays there.
void cMiniGameFingers::PutDown() {
  mHeld->SetWorldMatrix(mHeldMatrix);
  const int slot = SlotUnderPointer();
  // Slot and piece match by index: finger_d2, at index 1, counts only on red_2. A slot index past
  // the last piece never matches and sounds "error".
  if (slot >= 0 && size_t(slot) < mPieces.size() && mPieces[size_t(slot)] == mHeld) {
    --mRemaining;
    mSlots[size_t(slot)]->ObjectAnimation().PlayMotion("fadeon");
    mHeld->SetEnabled(false);
    mHeld->SetColor(1, 1, 1, kPlacedAlpha);
    PlaySound("bip");
  } else if (slot >= 0) {
    PlaySound("error");
  }
  mHeld = nullptr;
}

int cMiniGameFingers::SlotUnderPointer() const {
  for (size_t index = 0; index < mSlots.size(); ++index) {
    if (IsUnderPointer(mSlots[index])) return int(index);
  }
  return -1;
}

// The centre of the piece's box goes under the pointer, at the depth it was taken from.
void cMiniGameFingers::Carry() {
  const D3DXVECTOR3 pointer = GetGameScene()->GetPickRay().origin;
  const D3DXVECTOR3 centre = GetBoxCenter(mHeld->GetLocalBox());
  D3DXMATRIX placed = mHeldMatrix;
  // Subtracting the box centre puts the centre under the pointer: centre (20, 30) and pointer
  // (400, 300) give a translation of (380, 270).
  placed._41 = pointer.x - centre.x;
  placed._42 = pointer.y - centre.y;
  mHeld->SetWorldMatrix(placed);
}

void cMiniGameFingers::Update(float dt) {
  cMiniGameForm::Update(dt);
  if (!IsSolved() && mRemaining <= 0) Solve(PlaySound("victory"));
}
