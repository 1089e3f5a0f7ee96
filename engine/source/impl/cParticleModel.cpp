/*
 * Builds a particle system from the named resource and moves it with the owner's world matrix on
 * each step; StartSimulation picks the emission shape before starting a setting.
 */
#include "source/impl/cParticleModel.h"

#include "source/impl/cGameObject.h"

cParticleModel::cParticleModel() = default;

cParticleModel::~cParticleModel() = default;

void cParticleModel::StartSimulation(const std::string& name) {
  cMeshInstance* shape = nullptr;
  // Outside parent mode, or when the parent has no model, the shape is set to null, so a shape
  // from an earlier start does not persist.
  cGameObject* parent = mParentMode && mOwner != nullptr ? mOwner->GetParent() : nullptr;
  if (parent != nullptr && parent->GetModel() != nullptr) shape = parent->GetModel()->GetMeshInstance();
  mSystem->SetEmissionShape(shape);
  mSystem->Play(name);
}

// The system turns depth off for its draw and back as it was.
void cParticleModel::Draw() {
  if (mSystem != nullptr) mSystem->Draw();
}

void cParticleModel::StepSimulation(float dt) {
  mSystem->SetTransform(mOwner->GetWorldMatrix());
  mSystem->Update(dt);
}

void cParticleModel::SetModel(const std::string& name) {
  // The old system is destroyed before the resource reference changes, because it points into the
  // old resource's description.
  mSystem.reset();
  AssignParticleByName(mParticles, name);
  if (mParticles) mSystem = std::make_unique<cParticleSystem>(mParticles->GetDescription());
}
