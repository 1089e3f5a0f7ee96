#pragma once
// "fingers": each finger piece belongs in its own red slot. A click picks a piece up, it follows
// the pointer, and the next click puts it down: on its own slot the slot lights up ("fadeon", "bip")
// and the piece stays where it was taken, translucent and out of play; on another slot "error"
// sounds and the piece goes back; elsewhere it just goes back. The update after the last piece has
// found its slot solves the puzzle.

#include <cstdint>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameFingers : public cMiniGameForm {
 public:
  static constexpr float kPlacedAlpha = 0.3f;

  explicit cMiniGameFingers(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  // "red_1", "red_2", ... and "finger_d1", "finger_d2", ...: piece k belongs in slot k.
  const std::vector<cGameObject*>& GetSlots() const { return mSlots; }
  const std::vector<cGameObject*>& GetPieces() const { return mPieces; }
  cGameObject* GetHeldPiece() const { return mHeld; }
  int32_t GetRemaining() const { return mRemaining; }

 private:
  void PickUp();
  void PutDown();
  void Carry();
  // The first slot under the pointer, or -1.
  int SlotUnderPointer() const;

  std::vector<cGameObject*> mSlots;
  std::vector<cGameObject*> mPieces;
  cGameObject* mHeld = nullptr;
  // Where the held piece was taken from.
  D3DXMATRIX mHeldMatrix;
  int32_t mRemaining = 0;
};
