#pragma once
// Base of the models that run a simulation of their own (a psys particle system, an emitter
// effect). The animation operations reach the simulation while there is one and answer that
// nothing plays while there is none. A named simulation (an emitter effect carries its data's
// name) answers only to that name and is the current animation under it; an unnamed one (a particle
// system, whose names choose a setting) takes any name and is never current by name. Times,
// fractions, bounds and texture offsets set from outside mean nothing to a simulation.
//
// The first update after creation is skipped, so a simulation built on a loading thread first
// moves in the main thread's second update pass, with its object's transforms derived.

#include <string>

#include "source/impl/cGraphicsModel.h"

class cSimulationModel : public cGraphicsModel {
 public:
  float GetLength() final;
  float GetTime() final;
  void Play(const std::string& name) final;
  void Resume() final {}
  void SetLoop(const std::string& name, bool loop) final;
  void SetTime(float) final {}
  void SetFraction(float) final {}
  void Stop() final;
  bool IsPlaying() final;
  bool IsPlayingName(const std::string& name) final;
  bool IsCurrent(const std::string& name) final;
  const std::string& GetCurrentName() final;
  bool IsLooping() final;
  void SetAnimSpeed(const std::string& name, float value) final;

  void Update(float dt) final;
  void UpdateOwnerBounds() final {}
  void SetTextureOffset(float, float) final {}

 protected:
  // The simulation's side of the operations; all but the first are called only while there is one.
  virtual bool HasSimulation() const = 0;
  // The name a named simulation answers to; null for an unnamed one.
  virtual const std::string* SimulationName() const = 0;
  virtual float SimulationLength() const = 0;
  virtual float SimulationTime() const = 0;
  virtual void StartSimulation(const std::string& name) = 0;
  virtual void LoopSimulation(bool loop) = 0;
  virtual void StopSimulation() = 0;
  virtual bool IsSimulationPlaying() const = 0;
  virtual bool IsSimulationLooping() const = 0;
  // The animation speed's value, a playing length.
  virtual void StretchSimulation(float value) = 0;
  // One update, with the owner set.
  virtual void StepSimulation(float dt) = 0;

 private:
  // There is a simulation and it answers to the name.
  bool Takes(const std::string& name) const;

  bool mSkipNextUpdate = true;
};
