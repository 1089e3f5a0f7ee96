#pragma once
// The modifiers of the one-number parameters (3 to 7, 9 to 19).

#include "source/directx/emitter/cKeyedModifier.h"

class cScalarModifier : public cKeyedModifier<float> {
 public:
  using cKeyedModifier::cKeyedModifier;

  // The file layout; the angle parameters are authored in degrees and kept in radians.
  bool ReadKeysAlt(cStream& stream) override;
};
