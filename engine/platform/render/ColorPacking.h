#pragma once
// The engine's one rule for packing colours into 32-bit ARGB words and back. Each channel is held
// to 0..1 first (NaN counts as 0: converting an out-of-range float to an integer is undefined),
// then scaled by 255 and truncated, as D3DCOLOR_COLORVALUE does and as the engine's data and
// callers expect (alpha 0.5 packs to 0x7F). Unpacking divides each byte by 255, so any packed word
// survives unpacking and packing again.

#include <cstdint>

#include "platform/render/D3dTypes.h"

// Pass alpha, red, green, blue to get an ARGB word.
uint32_t PackColor(float x, float y, float z, float w);
void UnpackArgb(uint32_t packed, float& a, float& r, float& g, float& b);

D3DCOLOR PackColorValue(const D3DCOLORVALUE& colour);
D3DCOLORVALUE UnpackColorValue(D3DCOLOR colour);
