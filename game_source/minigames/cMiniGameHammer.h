#pragma once
// "hammer": a stone struck seven times. Holding the left button lowers the power indicator;
// letting go swings the hammer. A release with the (scaled) press time in the good window cracks
// the stone one stage further and speeds the game up; a tap or an overlong hold is a bad strike
// that only shakes. After the seventh good strike's motions the victory sound solves the puzzle.

#include <cstdint>
#include <string>

#include "minigames/cMiniGameForm.h"

class cMiniGameHammer : public cMiniGameForm {
 public:
  static constexpr int32_t kGoodStrikes = 7;
  static constexpr float kShortestGood = 0.2f;
  static constexpr float kLongestGood = 0.55f;
  // A press held this long strikes by itself.
  static constexpr float kLongestPress = 1.6f;
  // The share of the strike motion at which the hammer meets the stone.
  static constexpr float kImpactPoint = 0.45f;
  static constexpr float kImpactCooldown = 0.5f;
  static constexpr float kOpenCooldown = 0.4f;
  static constexpr float kImpactDepth = -1200;

  // How much faster than real time the game runs after that many good strikes.
  static float SpeedAfter(int32_t goodStrikes) { return float(goodStrikes) / 3 + 0.8f; }
  // The strike motion for a release after that press time with that many good strikes before it.
  static std::string StrikeName(float pressTime, int32_t goodStrikesBefore);

  explicit cMiniGameHammer(cGameObject* parent);

  // Lets the border's buttons take input as well.
  bool HandleInput() override;
  void Update(float dt) override;
  void Open() override;

  int32_t GetCount() const { return mCount; }
  bool IsPressed() const { return mPressed; }
  bool IsSwinging() const { return mSwinging; }
  bool IsBad() const { return mBad; }
  float GetPressTime() const { return mPressTime; }
  float GetCooldown() const { return mCooldown; }
  const std::string& GetStrikeName() const { return mStrikeName; }

 private:
  void StartPress();
  void Strike();
  void PlayOnSubtree(cGameObject* object, const std::string& name);
  bool IsPlaying() const;
  bool IsPastImpactPoint() const;
  void Impact();

  cGameObject* mEmitter = nullptr;
  cGameObject* mBackground = nullptr;
  cGameObject* mStrike = nullptr;
  std::string mStrikeName;
  float mPressTime = 0;
  float mCooldown = 0;
  int32_t mCount = 0;
  bool mPressed = false;
  bool mSwinging = false;
  bool mBad = false;
};
