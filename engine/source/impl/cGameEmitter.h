#pragma once
// The emitter kind: a scene object that plays an emitter effect through its emitter model.
//
// Properties: emitter (the emitter resource's name; set only), shader (the effect resource the
// particles draw with while shaders are available, "default_color_attr" unless set; set only)
// and sim_over_parent, a plain text read once the object is loaded: a number of levels up to the
// ancestor the effect simulates relative to.

#include <string>

#include "source/impl/cEmitterModel.h"
#include "source/impl/cGameObject.h"

class cGameEmitter : public cGameObject {
 public:
  cGameEmitter(const std::string& name, cGameObject* parent);
  ~cGameEmitter() override;

  // Applies sim_over_parent when its text is not empty.
  void OnLoaded() override;
  const char* TypeName() const override { return "emitter"; }

  cEmitterModel& Model() { return mModel; }

 private:
  void SetEmitterProperty(const std::string* name) { mModel.SetEmitter(*name); }
  void SetShaderProperty(const std::string* name) { mModel.SetShader(*name); }

  cEmitterModel mModel;
};
