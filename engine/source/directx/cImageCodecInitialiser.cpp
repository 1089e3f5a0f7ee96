/*
 * Defines the start-up service's constructor, which has no work to do.
 */
#include "source/directx/cImageCodecInitialiser.h"

cImageCodecInitialiser::cImageCodecInitialiser() = default;
