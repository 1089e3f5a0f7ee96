/*
 * Reads colour keys stored as a float time followed by a packed ARGB word, eight bytes per entry;
 * the keys are emptied first, so a failed read leaves none.
 */
#include "source/directx/emitter/cColorModifier.h"

#include <cmath>

#include "source/core/StreamFunctions.h"

bool cColorModifier::ReadKeysAlt(cStream& stream) {
  SetKeys({});
  uint32_t count = 0;
  if (!ReadCount(stream, 8, "emitter colour key", count)) return false;
  std::vector<cColorKey> keys(count);
  for (cColorKey& key : keys) {
    uint32_t packed = 0;
    if (!ReadFloat(stream, key.time) || !std::isfinite(key.time) || !ReadUInt32(stream, packed)) return false;
    key.value.SetArgb(packed);
  }
  SetKeys(std::move(keys));
  return true;
}
