#pragma once
// "globe": a globe on a stand. Dragging its top sideways spins it, dragging the ruler up and down
// slides the nail; a click on the nail drives it in. When the nail lies on the current target
// animal, a table picture names the next one; after five good hits the globe opens ("globopen",
// "keys") and then the victory sound solves the puzzle.

#include <array>
#include <cstdint>
#include <vector>

#include "minigames/cMiniGameForm.h"

class cMiniGameGlobe : public cMiniGameForm {
 public:
  static constexpr int32_t kHits = 5;
  // Pointer pixels per second of spin and of ruler motion.
  static constexpr float kSpinScale = 300;
  static constexpr float kRulerScale = 200;
  // Ruler steps smaller than this are dropped.
  static constexpr float kRulerDeadStep = 0.001f;
  static constexpr float kBorderDepth = -1100;
  static constexpr int kAnimalSort = 1;
  // The animals in target-list order; the targets are indexes into it.
  static constexpr std::array<const char*, 8> kAnimals{"withe_house", "eagle", "octopus", "alifant",
                                                       "bear",        "tiger", "camel",   "shark"};
  static constexpr std::array<int32_t, kHits> kTargets{0, 2, 3, 5, 7};

  // The spin after a step of u: past the length it goes on from 0, below 0 back from the length.
  static float WrapSpin(float position, float length);
  // The ruler after a pointer move of dy pixels: clamped to the motion, tiny steps dropped.
  static float StepRuler(float position, float length, float dy);

  explicit cMiniGameGlobe(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  int32_t GetHits() const { return mHits; }
  int32_t GetTargetIndex() const { return mTarget; }
  cGameObject* GetTargetAnimal() const;
  float GetSpin() const { return mSpin; }
  float GetSpinLength() const { return mSpinLength; }
  float GetRuler() const { return mRuler; }
  float GetRulerLength() const { return mRulerLength; }
  bool IsFinished() const { return mFinished; }
  bool IsOpened() const { return mOpened; }
  cGameObject* GetNail() const { return mNail; }
  cGameObject* GetRulerObject() const { return mRulerObject; }
  cGameObject* GetGlobeTop() const { return mGlobeTop; }
  // The nail's box and the target's meet: a click on the nail now counts.
  bool IsNailOnTarget() const;

 private:
  void ClickNail();
  void Hit();
  void StartDrag();
  void Drag();
  bool IsPlaying() const;
  bool IsHit(cGameObject* object) const;

  cGameObject* mTables[4] = {};
  cGameObject* mRulerObject = nullptr;
  cGameObject* mNail = nullptr;
  cGameObject* mGlobeTop = nullptr;
  cGameObject* mGlobeBody = nullptr;
  cGameObject* mBackground = nullptr;
  std::vector<cGameObject*> mAnimals;
  cGameObject* mDragTarget = nullptr;
  D3DXVECTOR3 mAnchor{0, 0, 0};
  int32_t mHits = 0;
  int32_t mTarget = 0;
  float mSpin = 0;
  float mSpinLength = 0;
  float mRuler = 0;
  float mRulerLength = 0;
  bool mFinished = false;
  bool mOpened = false;
};
