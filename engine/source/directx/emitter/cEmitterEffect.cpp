/*
 * Keeps one cEmitter per description of the effect's data and advances them together each frame.
 * SetData reuses the emitters it has, makes the missing ones, trims the extra ones and records the
 * longest cycle. Update scales dt by the speed, builds a billboard basis from the current camera's
 * view, and splits one particle limit among the emitters before each one updates. Once every
 * emitter's clock reaches its duration, a looping effect restarts the cycles, and a non-looping
 * one with no particles left restarts them and stops playing.
 */
#include "source/directx/emitter/cEmitterEffect.h"

#include <algorithm>

#include "source/directx/cCamera.h"
#include "source/directx/cDirectXGraphics.h"
#include "source/directx/emitter/ParticleGeometry.h"
#include "source/directx/emitter/cEmitterData.h"

cEmitterEffect::cEmitterEffect(const cEmitterData* data)
    : cDirectXVertexBuffer(kEmitterVertexFormat, nullptr, 0) {
  SetData(data);
}

cEmitterEffect::~cEmitterEffect() {
  mEmitters.clear();
  mEffect = nullptr;
  mTexture = nullptr;
}

void cEmitterEffect::SetData(const cEmitterData* data) {
  mData = data;
  mTexture = data->Texture();
  mMaxDuration = 0;
  const auto& descriptions = data->Descriptions();
  for (size_t i = 0; i < descriptions.size(); ++i) {
    // Existing emitters are re-described rather than rebuilt, so their particles and clocks
    // survive a data change.
    if (i < mEmitters.size()) {
      mEmitters[i]->SetDesc(descriptions[i].get());
    } else {
      mEmitters.push_back(std::make_unique<cEmitter>(descriptions[i].get()));
    }
    mMaxDuration = std::max(mMaxDuration, descriptions[i]->Duration());
  }
  // Destroying the trailing unique_ptrs deletes the emitters that no longer have a description.
  if (mEmitters.size() > descriptions.size()) mEmitters.resize(descriptions.size());
}

void cEmitterEffect::Play() {
  mPlaying = true;
  for (const auto& emitter : mEmitters) emitter->SetClock(0, emitter->Step());
}

void cEmitterEffect::RestartCycles() {
  for (const auto& emitter : mEmitters) emitter->SetClock(0, emitter->Step());
  mElapsed = 0;
}

void cEmitterEffect::Update(float dt, const cColor& tint) {
  if (!mPlaying) return;
  dt *= mSpeed;
  mElapsed += dt;
  // mElapsed is already advanced here, so a frame without a camera still counts its time but moves
  // no particle.
  const cCamera* camera = cDirectXGraphics::IsAlive() ? GetGraphics()->GetCurrentCamera() : nullptr;
  if (camera == nullptr) return;
  const cBillboardBasis basis = BuildBillboardBasis(camera->GetView());

  size_t live = 0;
  // The total across all emitters, so the shared limit below sees every emitter's particles.
  for (const auto& emitter : mEmitters) live += emitter->Particles().size();
  mParticleCount = 0;
  mActive = false;
  bool allFinished = true;
  for (const auto& emitter : mEmitters) {
    // Births share one limit across the effect's emitters.
    const size_t own = emitter->Particles().size();
    // With limit L, 30 particles live in total and 10 of them here, this emitter may hold 10 + L −
    // 30, which is exactly the room left; the min keeps the unsigned subtraction from wrapping
    // when live exceeds L.
    emitter->SetParticleLimit(own + cEmitter::kMaxParticles - std::min(live, cEmitter::kMaxParticles));
    emitter->Update(mPosition, basis, dt, mParticleCount, mLoop, tint);
    // Refreshes the total with this emitter's births and deaths, so the next emitter's limit is
    // correct.
    live = live - own + emitter->Particles().size();
    allFinished = allFinished && emitter->Time() >= emitter->Duration();
    mActive = mActive || !emitter->Particles().empty();
  }
  // An unfinished cycle keeps the effect active even while it has no particles.
  mActive = mActive || !allFinished;

  if (!allFinished) return;
  if (mLoop) {
    RestartCycles();
  } else if (!mActive) {
    RestartCycles();
    mPlaying = false;
  }
}

std::vector<const cEmitterParticle*>& EmitterSortBuffer() {
  static std::vector<const cEmitterParticle*> buffer;
  return buffer;
}
