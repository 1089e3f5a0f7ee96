#pragma once
// "key": a dirty key is rubbed clean with a cloth dragged by the mouse. While the cloth moves,
// each touch of a dirt patch (at most every kCheckInterval) makes it fainter and keeps "cloth_rub"
// going; "fill_ind" shows how clean the patches on the key are. Clean enough, the puzzle is
// solved; on release or solve the cloth flies home, and input waits for it.

#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameKey : public cMiniGameForm {
 public:
  static constexpr float kCheckInterval = 0.04f;
  static constexpr float kRubHold = 0.5f;
  static constexpr float kRubStep = 0.1f;
  // The cloth hangs this far right of and above the pointer; the rub box reaches this far around it.
  static constexpr float kClothOffset = 10;
  static constexpr float kRubReach = 16;
  // A key patch this faint counts as clean; the key is clean past this squared average.
  static constexpr float kCleanAlpha = 0.4f;
  static constexpr float kCleanShare = 0.98f;
  static constexpr float kFlySpeed = 1000;

  explicit cMiniGameKey(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;
  // Puts the cloth back at its home x and y.
  void Close() override;

  // The patches still rubbed ("dirt_part_1", ...) and those on the key (property key "true").
  const std::vector<cGameObject*>& GetDirt() const { return mDirt; }
  const std::vector<cGameObject*>& GetKeyPatches() const { return mKeyPatches; }
  cGameObject* GetCloth() const { return mCloth; }
  const D3DXMATRIX& GetClothHome() const { return mClothHome; }
  bool IsDragging() const { return mDragging; }
  bool IsFlying() const { return mFlyTime > 0; }
  float GetFlyDuration() const { return mFlyDuration; }
  // The squared average cleanliness of the key patches at the last test.
  float GetShare() const { return mShare; }

 private:
  void Drag();
  void Rub(const D3DXVECTOR3& pointer);
  void RubPatch(cGameObject* patch, bool& keep);
  // Whether the key counts as clean; sets the share and the indicator.
  bool TestClean();
  void StartFlyBack();

  std::vector<cGameObject*> mDirt;
  std::vector<cGameObject*> mKeyPatches;
  float mCheckTime = 0;
  D3DXMATRIX mClothHome;
  bool mDragging = false;
  bool mRubbing = false;
  float mRubTime = 0;
  cGameObject* mCloth = nullptr;
  float mFlyTime = 0;
  float mFlyDuration = 0;
  D3DXVECTOR3 mFlyVector{0, 0, 0};
  float mShare = 0;
};
