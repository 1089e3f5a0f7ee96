/*
 * Routes each animation call through HasSimulation before it reaches the derived class's
 * simulation hooks, so the hooks run only while a simulation exists. Calls that take a name also
 * go through Takes, which compares the name with SimulationName.
 */
#include "source/impl/cSimulationModel.h"

float cSimulationModel::GetLength() { return HasSimulation() ? SimulationLength() : 0.0f; }

float cSimulationModel::GetTime() { return HasSimulation() ? SimulationTime() : 0.0f; }

void cSimulationModel::Play(const std::string& name) {
  if (Takes(name)) StartSimulation(name);
}

void cSimulationModel::SetLoop(const std::string& name, bool loop) {
  if (Takes(name)) LoopSimulation(loop);
}

void cSimulationModel::Stop() {
  if (HasSimulation()) StopSimulation();
}

bool cSimulationModel::IsPlaying() { return HasSimulation() && IsSimulationPlaying(); }

bool cSimulationModel::IsPlayingName(const std::string& name) { return IsPlaying() && IsCurrent(name); }

bool cSimulationModel::IsCurrent(const std::string& name) {
  const std::string* current = HasSimulation() ? SimulationName() : nullptr;
  return current != nullptr && *current == name;
}

const std::string& cSimulationModel::GetCurrentName() {
  // A static empty string, so the returned reference stays valid after the call when nothing is
  // current.
  static const std::string kNone;
  const std::string* current = HasSimulation() ? SimulationName() : nullptr;
  return current != nullptr ? *current : kNone;
}

bool cSimulationModel::IsLooping() { return HasSimulation() && IsSimulationLooping(); }

void cSimulationModel::SetAnimSpeed(const std::string& name, float value) {
  if (Takes(name)) StretchSimulation(value);
}

void cSimulationModel::Update(float dt) {
  if (!mSkipNextUpdate && HasSimulation() && mOwner != nullptr) StepSimulation(dt);
  // Cleared on every call, stepped or not, so only the first Update after creation is lost. Later
  // calls skip only while there is no simulation or no owner.
  mSkipNextUpdate = false;
}

bool cSimulationModel::Takes(const std::string& name) const {
  if (!HasSimulation()) return false;
  const std::string* own = SimulationName();
  return own == nullptr || *own == name;
}
