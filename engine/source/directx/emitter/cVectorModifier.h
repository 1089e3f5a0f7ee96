#pragma once
// The modifiers of the three-number parameters (0, 1, 2 and 20).

#include "source/directx/emitter/cKeyedModifier.h"

class cVectorModifier : public cKeyedModifier<D3DXVECTOR3> {
 public:
  using cKeyedModifier::cKeyedModifier;

  // Authored vectors are three scalar key lists (x, y, z), merged into one key per distinct time;
  // for the paired modes each list holds two interleaved curves and every time gets a pair.
  bool ReadKeysAlt(cStream& stream) override;
};
