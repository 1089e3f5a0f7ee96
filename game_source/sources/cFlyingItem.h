#pragma once
// A found hidden-object item on its way: the particle effect flies from where the item was to
// its picture on the diary page (or stays where it was when there is no picture) in kDuration;
// the picture rides along with the effect, fading in over the first half of the flight. The
// record lasts as long as its effect plays.

#include <memory>

#include "platform/render/D3dxMath.h"
#include "source/directx/particle/cParticleSystem.h"

class cGameObject;

class cFlyingItem {
 public:
  static constexpr float kDuration = 0.8f;
  // The picture flies in front of the page at this world depth.
  static constexpr float kPictureDepth = -1400;

  // effect must not be null.
  cFlyingItem(const D3DXVECTOR3& start, const D3DXVECTOR3& end, cGameObject* target,
              std::unique_ptr<cParticleSystem> effect);

  void Update(float dt);
  bool IsPlaying() const { return mEffect->IsPlaying(); }
  void Draw() { mEffect->Draw(); }

  const D3DXVECTOR3& GetStart() const { return mStart; }
  const D3DXVECTOR3& GetEnd() const { return mEnd; }
  cGameObject* GetTarget() const { return mTarget; }
  cParticleSystem& Effect() const { return *mEffect; }
  float GetElapsed() const { return mElapsed; }

 private:
  D3DXVECTOR3 mStart;
  D3DXVECTOR3 mEnd;
  cGameObject* mTarget = nullptr;
  std::unique_ptr<cParticleSystem> mEffect;
  float mElapsed = 0;
  float mDuration = kDuration;
};
