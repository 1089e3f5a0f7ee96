#pragma once
// The modifiers of the colour parameter (8).

#include "source/directx/emitter/cKeyedModifier.h"

class cColorModifier : public cKeyedModifier<cColor> {
 public:
  using cKeyedModifier::cKeyedModifier;

  // Authored colours are (time, packed ARGB word) entries.
  bool ReadKeysAlt(cStream& stream) override;
};
