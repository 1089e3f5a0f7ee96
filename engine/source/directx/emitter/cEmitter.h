#pragma once
// One emitter of an effect, driven by one description: its cycle clock, its attribute record (the
// defaults and the emitter-level modifiers' values every particle adds to its own), its particles,
// the particles it owes, and the spawn box a SpawnBox modifier opens.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "source/directx/emitter/cEmitterParticle.h"

class cEmitterDesc;
struct cBillboardBasis;

class cEmitter {
 public:
  // Live particles an emitter, or all emitters of an effect together, keep at most: far beyond what
  // effects are made with, it keeps an absurd emission rate from asking for unbounded memory.
  static constexpr size_t kMaxParticles = 65536;

  // Lifetime 3 and 32 fixed random weights in the record, room for 1000 particles, then SetDesc.
  explicit cEmitter(const cEmitterDesc* desc);

  // The record's undriven parameters take their defaults, the cycle its length and the spawn box
  // closes; time, particles and the owed count stay.
  void SetDesc(const cEmitterDesc* desc);

  // One frame: advances the cycle (wrapping it while looping), emits what is owed while in the
  // cycle, runs the description's modifiers, then ages, places and removes the particles and adds
  // the number left to the counter. Emitter-level lifetimes reach no particle: the record's
  // lifetime is put back as it was when the frame began.
  void Update(const D3DXVECTOR3& position, const cBillboardBasis& basis, float dt, uint32_t& particleCount,
              bool loop, const cColor& tint);
  // Appends the whole particles owed, born at the position or, with the spawn box open, at random
  // points of the box around it.
  void Emit(const D3DXVECTOR3& position);

  const cEmitterDesc* Desc() const { return mDesc; }
  // The cycle length, at least 0.
  float Duration() const { return mDuration; }
  // Time within the cycle, and the step the emitter-level modifiers use this frame.
  float Time() const { return mTime; }
  float Step() const { return mStep; }
  void SetClock(float time, float step) {
    mTime = time;
    mStep = step;
  }

  cEmitterParticle& Record() { return mRecord; }
  const cEmitterParticle& Record() const { return mRecord; }
  std::vector<cEmitterParticle>& Particles() { return mParticles; }
  const std::vector<cEmitterParticle>& Particles() const { return mParticles; }

  // Particles owed; the fraction carries over between frames.
  float Accumulator() const { return mAccumulator; }
  void AddToAccumulator(float owed) { mAccumulator += owed; }
  void SetAccumulator(float owed) { mAccumulator = owed; }

  // How many live particles births may bring this emitter to (at most kMaxParticles).
  void SetParticleLimit(size_t limit) { mParticleLimit = std::min(limit, kMaxParticles); }

  bool IsSpawnBoxEnabled() const { return mSpawnBoxEnabled; }
  const D3DXVECTOR3& SpawnBoxHalfExtents() const { return mSpawnBoxHalfExtents; }
  void OpenSpawnBox(const D3DXVECTOR3& halfExtents) {
    mSpawnBoxEnabled = true;
    mSpawnBoxHalfExtents = halfExtents;
  }

 private:
  float mDuration = 0;
  float mTime = 0;
  float mStep = 0;
  void BearParticle(cEmitterParticle& particle, const D3DXVECTOR3& position, size_t weightCount) const;
  D3DXVECTOR3 SpawnPoint(const D3DXVECTOR3& position) const;

  cEmitterParticle mRecord;
  std::vector<cEmitterParticle> mParticles;
  float mAccumulator = 0;
  const cEmitterDesc* mDesc = nullptr;
  size_t mParticleLimit = kMaxParticles;
  bool mSpawnBoxEnabled = false;
  D3DXVECTOR3 mSpawnBoxHalfExtents;
};
