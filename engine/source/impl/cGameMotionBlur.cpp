/*
 * Measures how fast the object's world position moves and hands that velocity to the
 * "pe_motionblur" effect. Update counts a sample timer down. When it runs out, Sample reads the
 * world translation, derives a raw velocity against the previous sample and averages it into the
 * smoothed velocity. CollectForDrawing then scales the smoothed velocity into "g_velocity" before
 * collecting the subtree.
 */
#include "source/impl/cGameMotionBlur.h"

#include <cmath>

#include "source/impl/cAnimationPlayer.h"
#include "source/impl/cGamePostEffect.h"

cGameMotionBlur::cGameMotionBlur(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  SetModel(&mPostEffect);
  mPostEffect.Attach(this);
  mPostEffect.SetEffectChain("pe_motionblur");
  AssignEffectByName("pe_motionblur", mEffect);
}

cGameMotionBlur::~cGameMotionBlur() { SetModel(nullptr); }

void cGameMotionBlur::CollectForDrawing(cDrawList& list, cCamera*& camera) {
  cDirectXShaderEffect* effect = mEffect ? mEffect->GetEffect() : nullptr;
  if (effect != nullptr) {
    const D3DXVECTOR4 velocity{mSmoothedVelocity.x * kVelocityScale, mSmoothedVelocity.y * kVelocityScale,
                               mSmoothedVelocity.z * kVelocityScale, 1};
    effect->GetParameterByName("g_velocity").SetVector(velocity);
  }
  cCamera* sceneCamera = DefaultSceneCamera(camera);
  cGameObject::CollectForDrawing(list, sceneCamera);
}

void cGameMotionBlur::Update(float dt) {
  const D3DXVECTOR3& raw = mRawVelocity;
  // This checks the raw velocity of the previous sample, since sampling happens later in this
  // call; a still object runs no blur chain.
  mPostEffect.SetEnabled(std::sqrt(raw.x * raw.x + raw.y * raw.y + raw.z * raw.z) > 0);
  cGameObject::Update(dt);
  mSampleTimer -= dt;
  if (mSampleTimer >= 0) return;
  Sample();
}

// The velocity points from the current position back to the previous one, over the time since
// that sample (the interval plus the overshoot of this frame).
void cGameMotionBlur::Sample() {
  const D3DXMATRIX& world = GetWorldMatrix();
  const D3DXVECTOR3 current{world._41, world._42, world._43};
  if (mHasPrevious) {
    // Example: the timer ends at -0.01, so elapsed is 0.01 + 0.03 = 0.04 s.
    const float elapsed = std::fabs(mSampleTimer) + kSampleInterval;
    mRawVelocity = {(mPreviousPosition.x - current.x) / elapsed, (mPreviousPosition.y - current.y) / elapsed,
                    (mPreviousPosition.z - current.z) / elapsed};
    // Each sample halves the weight of all older ones, so the blur eases in and out instead of
    // jumping.
    mSmoothedVelocity = {(mRawVelocity.x + mSmoothedVelocity.x) * 0.5f, (mRawVelocity.y + mSmoothedVelocity.y) * 0.5f,
                         (mRawVelocity.z + mSmoothedVelocity.z) * 0.5f};
  } else {
    mRawVelocity = {};
  }
  const cAnimationPlayer* player = ObjectAnimation().GetPlayer();
  // This latches: raw velocity stays zero until a transform motion has been seen playing at some
  // sample, and stays measured from then on.
  mHasPrevious = mHasPrevious || (player != nullptr && player->IsPlaying());
  mPreviousPosition = current;
  mSampleTimer = kSampleInterval;
}
