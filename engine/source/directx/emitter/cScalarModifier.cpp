/*
 * Reads authored scalar keys in the file layout, converting the angle parameters' values from
 * degrees to radians.
 */
#include "source/directx/emitter/cScalarModifier.h"

namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

}  // namespace

bool cScalarModifier::ReadKeysAlt(cStream& stream) {
  if (!ReadKeys(stream)) return false;
  if (!IsAngleParam(Param())) return true;
  std::vector<cScalarKey> keys(Keys().begin(), Keys().end());
  // For example, 90 degrees becomes about 1.5708.
  for (cScalarKey& key : keys) key.value *= kRadiansPerDegree;
  SetKeys(std::move(keys));
  return true;
}
