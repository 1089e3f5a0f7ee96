#pragma once
// The model of the psystem kind: owns one psys particle system, moves it with its object and
// draws it. The model's animation operations drive the system's settings: playing a name starts
// that setting, the length is the setting's duration and the time what is left of it; the system
// has no name of its own (cSimulationModel).

#include <memory>
#include <string>

#include "source/directx/particle/cParticleSystem.h"
#include "source/directx/particle/cResourceParticle.h"
#include "source/impl/cSimulationModel.h"

class cParticleModel : public cSimulationModel {
 public:
  cParticleModel();
  ~cParticleModel() override;

  cParticleSystem* GetParticleSystem() override { return mSystem.get(); }

  void Draw() override;
  // A new system of the named particle resource in place of the old one and its particles; none
  // for a name no resource has.
  void SetModel(const std::string& name) override;

  void SetParentMode(bool on) { mParentMode = on; }
  bool IsParentMode() const { return mParentMode; }

 protected:
  bool HasSimulation() const override { return mSystem != nullptr; }
  const std::string* SimulationName() const override { return nullptr; }
  float SimulationLength() const override { return mSystem->GetDuration(); }
  float SimulationTime() const override { return mSystem->GetRemaining(); }
  // In parent mode new particles start inside the shape of the parent's model.
  void StartSimulation(const std::string& name) override;
  void LoopSimulation(bool loop) override { mSystem->SetLooping(loop); }
  void StopSimulation() override { mSystem->Stop(); }
  bool IsSimulationPlaying() const override { return mSystem->IsPlaying(); }
  bool IsSimulationLooping() const override { return mSystem->IsLooping(); }
  // The setting's duration and the time left.
  void StretchSimulation(float value) override { mSystem->SetDuration(value); }
  void StepSimulation(float dt) override;

 private:
  // Declared first, so that the system, which points into the resource's description, goes
  // before the resource is released.
  cParticleRef mParticles;
  std::unique_ptr<cParticleSystem> mSystem;
  bool mParentMode = false;
};
