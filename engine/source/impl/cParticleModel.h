#pragma once
// The model of the psystem kind: owns one psys particle system, moves it with its object and
// draws it. The model's animation operations drive the system's settings: playing a name starts
// that setting, the length is the setting's duration and the time what is left of it.
//
// The first update after creation is skipped, so a system built on a loading thread first moves
// in the main thread's second update pass, with its object's transforms derived.

#include <memory>
#include <string>

#include "source/directx/particle/cParticleSystem.h"
#include "source/directx/particle/cResourceParticle.h"
#include "source/impl/cGraphicsModel.h"

class cParticleModel : public cGraphicsModel {
 public:
  cParticleModel();
  ~cParticleModel() override;

  float GetLength() override;
  float GetTime() override;
  // In parent mode new particles start inside the shape of the parent's model; the setting of
  // that name starts.
  void Play(const std::string& name) override;
  void Resume() override {}
  // Whatever the name.
  void SetLoop(const std::string& name, bool loop) override;
  void SetTime(float) override {}
  void SetFraction(float) override {}
  void Stop() override;
  bool IsPlaying() override;
  bool IsPlayingName(const std::string&) override { return false; }
  bool IsCurrent(const std::string&) override { return false; }
  const std::string& GetCurrentName() override;
  bool IsLooping() override;
  cParticleSystem* GetParticleSystem() override { return mSystem.get(); }

  void Draw() override;
  void Update(float dt) override;
  void UpdateOwnerBounds() override {}
  // A new system of the named particle resource in place of the old one and its particles; none
  // for a name no resource has.
  void SetModel(const std::string& name) override;
  // The duration and the time left, whatever the name.
  void SetAnimSpeed(const std::string& name, float value) override;
  void SetTextureOffset(float, float) override {}

  void SetParentMode(bool on) { mParentMode = on; }
  bool IsParentMode() const { return mParentMode; }

 private:
  // Declared first, so that the system, which points into the resource's description, goes
  // before the resource is released.
  cParticleRef mParticles;
  std::unique_ptr<cParticleSystem> mSystem;
  bool mParentMode = false;
  bool mSkipNextUpdate = true;
};
