/*
 * Packs and unpacks the colour through the engine's shared ARGB helpers.
 */
#include "source/core/cColor.h"

#include "platform/render/ColorPacking.h"

void cColor::SetArgb(uint32_t packed) { UnpackArgb(packed, a, r, g, b); }

uint32_t cColor::GetArgb() const { return PackColor(a, r, g, b); }
