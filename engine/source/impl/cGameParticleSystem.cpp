#include "source/impl/cGameParticleSystem.h"

#include "source/core/cAccessorProperty.h"

cGameParticleSystem::cGameParticleSystem(const std::string& name, cGameObject* parent)
    : cGameObject(name, parent) {
  SetSort(kSort);
  mModel.Attach(this);
  SetModel(&mModel);
  Properties().Install("particles", MakeAccessorProperty<cGameParticleSystem, std::string>(
                                        this, &cGameParticleSystem::SetParticlesProperty, nullptr));
  Properties().Install("mode", MakeAccessorProperty<cGameParticleSystem, std::string>(
                                   this, &cGameParticleSystem::SetModeProperty, nullptr));
}

// The model goes with this object's members, before the base's destruction runs the handlers
// that could still reach it.
cGameParticleSystem::~cGameParticleSystem() { SetModel(nullptr); }
