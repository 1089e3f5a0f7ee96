/*
 * Builds and discards the resource's effect: Load remakes it from the file's bytes and Unload
 * drops it.
 */
#include "source/directx/shader/cResourceEffect.h"

#include "source/core/cMemoryStream.h"

cResourceEffect::~cResourceEffect() = default;

bool cResourceEffect::Load() {
  cMemoryStream bytes;
  if (!Descriptor().GetData(bytes)) return false;
  // The old effect is destroyed before the new one is made.
  mEffect.reset();
  mEffect = cDirectXShaderEffect::Create(bytes);
  return false;
}

bool cResourceEffect::Unload() {
  mEffect.reset();
  return true;
}
