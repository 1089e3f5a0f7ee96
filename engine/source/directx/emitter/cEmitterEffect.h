#pragma once
// A playing emitter effect: one cEmitter per description of its data, advanced once per frame,
// leaving for every live particle four finished vertices and a depth key. The effect is itself the
// vertex buffer its owner copies those vertices into when it draws (sorting each emitter's
// particles through EmitterSortBuffer). Main thread, except construction, which may run on a
// loading thread.

#include <cstdint>
#include <memory>
#include <vector>

#include "source/core/cColor.h"
#include "source/directx/cDirectXVertexBuffer.h"
#include "source/directx/emitter/cEmitter.h"
#include "source/directx/shader/cResourceEffect.h"
#include "source/directx/texture/cResourceITexture.h"

class cEmitterData;

class cEmitterEffect : public cDirectXVertexBuffer {
 public:
  // Stopped, at the origin, speed 1; the owner copies the loop flag from the data. The data is
  // kept without a count: the owner holds its resource while the effect lives.
  explicit cEmitterEffect(const cEmitterData* data);
  ~cEmitterEffect() override;

  // Re-describes the emitters it has, makes the missing ones and deletes the extra ones.
  void SetData(const cEmitterData* data);
  // One frame of dt seconds (times the speed) under a tint, seen by the camera applied last; does
  // nothing while stopped, and only counts the time while no camera has been applied.
  void Update(float dt, const cColor& tint);
  // Starts every emitter's cycle from 0; particles and owed particles stay.
  void Play();
  // Playing off; particles, clocks and time stay.
  void Stop() { mPlaying = false; }

  void SetPosition(const D3DXVECTOR3& position) { mPosition = position; }
  void SetLoop(bool loop) { mLoop = loop; }
  void SetSpeed(float speed) { mSpeed = speed; }
  void SetEffect(cResourceEffect* effect) { mEffect = effect; }

  const D3DXVECTOR3& Position() const { return mPosition; }
  const std::vector<std::unique_ptr<cEmitter>>& Emitters() const { return mEmitters; }
  const cEmitterData* Data() const { return mData; }
  const cTextureResourceRef& Texture() const { return mTexture; }
  const cEffectResourceRef& Effect() const { return mEffect; }
  bool IsLooping() const { return mLoop; }
  bool IsPlaying() const { return mPlaying; }
  // Some emitter still has particles or has not finished its cycle.
  bool IsActive() const { return mActive; }
  float Elapsed() const { return mElapsed; }
  // The longest description's cycle, from which the owner derives the speed.
  float MaxDuration() const { return mMaxDuration; }
  float Speed() const { return mSpeed; }
  // Live particles after the last Update.
  uint32_t ParticleCount() const { return mParticleCount; }

 private:
  void RestartCycles();

  D3DXVECTOR3 mPosition;
  std::vector<std::unique_ptr<cEmitter>> mEmitters;
  const cEmitterData* mData = nullptr;
  cTextureResourceRef mTexture;
  cEffectResourceRef mEffect;
  bool mLoop = false;
  bool mPlaying = false;
  bool mActive = true;
  float mElapsed = 0;
  float mMaxDuration = 0;
  float mSpeed = 1;
  uint32_t mParticleCount = 0;
};

// The particles of one emitter at a time, sorted by the draw; shared by every effect. It has room
// for 1000 from the graphics device's construction on, made there on the main thread, so that
// effects built on loading threads never touch it.
std::vector<const cEmitterParticle*>& EmitterSortBuffer();
