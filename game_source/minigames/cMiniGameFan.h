#pragma once
// "fan": a key lies behind a running fan. The player drags a magnet with the left button held
// between the fan's moving parts to the key. Touching a part sounds "error" and the magnet glides
// home; letting go glides it home too; leaving the border glides it home, leaving the back puts it
// home at once. Reaching the key plays "key" and solves the puzzle. "vents" loops while it is open.

#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameFan : public cMiniGameForm {
 public:
  static constexpr float kGlideTime = 0.3f;

  explicit cMiniGameFan(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;
  // Puts the magnet home and silences the fan.
  void Close() override;

  // Each direct child's own "col_1", "col_2", ... in child order, then the direct "col_4",
  // "col_5", ...
  const std::vector<cGameObject*>& GetObstacles() const { return mObstacles; }
  cGameObject* GetMagnet() const { return mMagnet; }
  const D3DXMATRIX& GetMagnetHome() const { return mMagnetHome; }
  const cAABB& GetBackBox() const { return mBackBox; }
  bool IsDragging() const { return mDragging; }
  bool IsGliding() const { return mReturning; }

 private:
  void StartGlide();
  void PutMagnetHome();
  void Follow();
  bool TouchesObstacle();
  bool Overlaps(cGameObject* object);

  std::vector<cGameObject*> mObstacles;
  cGameObject* mMagnet = nullptr;
  cGameObject* mKeyParent = nullptr;
  cAABB mBackBox;
  D3DXMATRIX mMagnetHome;
  bool mDragging = false;
  bool mReturning = false;
  D3DXVECTOR3 mReturnDelta{0, 0, 0};
  float mReturnTime = 0;
};
