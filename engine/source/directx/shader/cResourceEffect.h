#pragma once
// The `fx` kind once the device has shaders: an effect file, made into a cDirectXShaderEffect
// when the resource is first referenced. A file that does not build leaves the resource without
// an effect, and its users draw with fixed function. Its name map (EffectResourceMap) is also
// where effects find the files they include.

#include <memory>
#include <string>

#include "source/directx/shader/cDirectXShaderEffect.h"
#include "source/resource/cResourceKind.h"
#include "source/resource/cResourceRef.h"

class cResourceEffect : public cResourceKind<cResourceEffect> {
 public:
  using cResourceKind::cResourceKind;
  ~cResourceEffect() override;

  // Makes the effect anew from the file's bytes (nothing when they cannot be read). Always false:
  // the base ignores the answer.
  bool Load() override;
  bool Unload() override;
  const char* KindName() const override { return "fx"; }

  // Null until loaded, and for a file that does not build.
  cDirectXShaderEffect* GetEffect() const { return mEffect.get(); }

 private:
  std::unique_ptr<cDirectXShaderEffect> mEffect;
};

using cEffectResourceRef = cResourceRef<cResourceEffect>;

// The effect resource of that name with one reference taken, or null for an empty or unknown name.
inline cResourceEffect* FindEffectResource(const std::string& name) { return cResourceEffect::FindResource(name); }

// Points the handle at the effect resource of that name (empty when there is none), releasing
// the one it held.
inline void AssignEffectByName(const std::string& name, cEffectResourceRef& reference) { reference.Assign(name); }
