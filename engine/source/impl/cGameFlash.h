#pragma once
// The `flash` kind: a mesh that blinks by switching its own alpha between 1 and 0, shown for
// `visible_time` seconds and hidden for a random pause from `random_min` to `random_max`
// seconds. With `manual` set it stays hidden after a shown phase until `show_model` is set.

#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cGameFlash : public cGameObject {
 public:
  static constexpr float kDefaultVisibleTime = 0.3f;
  static constexpr float kDefaultRandomMin = 5.0f;
  static constexpr float kDefaultRandomMax = 10.0f;

  cGameFlash(const std::string& name, cGameObject* parent);
  ~cGameFlash() override;

  const char* TypeName() const override { return "flash"; }
  // Counts the phase down; at its end the other phase starts (or, manual, the hidden one).
  void Update(float dt) override;

  // Starts a shown phase at once, whatever the value.
  void ShowModel();
  bool IsShownPhase() const { return mShown; }
  float GetTimer() const { return mTimer; }

 private:
  void SetShowModelProperty(const bool*) { ShowModel(); }

  cMeshModel mMeshModel{false};
  // Starts at 0 and shown, so the first update begins a hidden pause.
  float mTimer = 0;
  float mVisibleTime = kDefaultVisibleTime;
  float mRandomMin = kDefaultRandomMin;
  float mRandomMax = kDefaultRandomMax;
  bool mShown = true;
  bool mManual = false;
};
