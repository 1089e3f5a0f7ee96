#pragma once
// The psystem kind: a scene object that plays a psys particle system through its particle model.
// Drawn in layer 100, above the scene's plain objects.
//
// Properties: particles (the particle resource's name; set only) and mode ("parent", exactly,
// makes new particles start inside the parent's shape; any other text stops that; set only).

#include <string>

#include "source/impl/cGameObject.h"
#include "source/impl/cParticleModel.h"

class cGameParticleSystem : public cGameObject {
 public:
  static constexpr int kSort = 100;

  cGameParticleSystem(const std::string& name, cGameObject* parent);
  ~cGameParticleSystem() override;

  const char* TypeName() const override { return "psystem"; }

  cParticleModel& Model() { return mModel; }

 private:
  void SetParticlesProperty(const std::string* name) { mModel.SetModel(*name); }
  void SetModeProperty(const std::string* mode) { mModel.SetParentMode(*mode == "parent"); }

  cParticleModel mModel;
};
