#pragma once
// The placeholder of the shader kinds `fx`, `glsl` and `ps3shader` on a device without shaders:
// it loads nothing, so every user of an effect takes its fixed-function path.

#include <string>

#include "source/resource/cResource.h"

class cResourceShaderStub : public cResource {
 public:
  cResourceShaderStub(const std::string& name, const cResourceDescriptor& descriptor, const char* kind)
      : cResource(name, descriptor), mKind(kind) {}

  bool Load() override { return true; }
  bool Unload() override { return true; }
  const char* KindName() const override { return mKind; }

 private:
  const char* mKind;
};
