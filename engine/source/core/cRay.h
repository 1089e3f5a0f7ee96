#pragma once
// A ray {origin, direction} for picking; as a segment, the direction is the delta from start to end.

#include "platform/render/D3dxMath.h"

struct cRay {
  D3DXVECTOR3 origin;
  D3DXVECTOR3 direction;
};
