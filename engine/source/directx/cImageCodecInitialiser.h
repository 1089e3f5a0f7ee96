#pragma once
// The image codec's start-up, made once by the graphics device before any texture loads. The
// JPEG codec (libjpeg-turbo) picks its processor-specific code paths by itself and needs no
// start-up call, so the service holds no state; it is the one place such a call would go.

#include "source/core/cSingleton.h"

class cImageCodecInitialiser : public cSingletonService<cImageCodecInitialiser> {
 public:
  cImageCodecInitialiser();
};
