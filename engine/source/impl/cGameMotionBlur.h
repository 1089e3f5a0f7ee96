#pragma once
// The motionblur kind: measures how fast its world position moves, sampled about every 0.03 s,
// and hands that velocity to the "pe_motionblur" effect. Its model runs the motion-blur chain over
// the texture an enclosing capture (a posteffect or render-target object) pushed, and is enabled
// only while the object moves. Moves count only once the object's transform animation has played.

#include <string>

#include "platform/render/D3dxMath.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cPostEffectModel.h"

class cGameMotionBlur : public cGameObject {
 public:
  static constexpr float kSampleInterval = 0.03f;
  // From units per second to the effect's texture-space step.
  static constexpr float kVelocityScale = 0.00002f;

  // The model is the object's, with the chain "pe_motionblur".
  cGameMotionBlur(const std::string& name, cGameObject* parent);
  ~cGameMotionBlur() override;

  const char* TypeName() const override { return "motionblur"; }
  // Sets "g_velocity" from the smoothed velocity, then collects with the default camera.
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;
  // The model is enabled while the last sample moved; then the object updates, and once the
  // sample interval has run out the position is sampled.
  void Update(float dt) override;

  cPostEffectModel& GetPostEffectModel() { return mPostEffect; }
  const D3DXVECTOR3& GetRawVelocity() const { return mRawVelocity; }
  const D3DXVECTOR3& GetSmoothedVelocity() const { return mSmoothedVelocity; }

 private:
  void Sample();

  cEffectResourceRef mEffect;
  D3DXVECTOR3 mPreviousPosition{};
  bool mHasPrevious = false;
  D3DXVECTOR3 mSmoothedVelocity{};
  D3DXVECTOR3 mRawVelocity{};
  float mSampleTimer = 0;
  cPostEffectModel mPostEffect;
};
