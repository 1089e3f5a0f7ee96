#pragma once
// Where a particle is and what it looks like: the camera-facing axes built once per frame, and the
// integration that ages a particle, places it and builds its square.

#include "platform/render/D3dxMath.h"
#include "source/directx/emitter/cEmitterParticle.h"

// The camera's axes in world space and the corners of a unit square facing it: corner 1 is
// -right - up, then -right + up, right + up, right - up.
struct cBillboardBasis {
  D3DXVECTOR3 right;
  D3DXVECTOR3 up;
  D3DXVECTOR3 forward;
  D3DXVECTOR3 origin;
  D3DXVECTOR3 corners[4];
};

// The basis of a view matrix (row vectors): its columns are the camera's axes.
cBillboardBasis BuildBillboardBasis(const D3DXMATRIX& view);

// Ages the particle by dt and rebuilds its vertices and depth from its own attributes added to
// the emitter's record (colours by their per-channel minimum). False once its age has reached its
// lifetime.
bool IntegrateParticle(cEmitterParticle& particle, const cParticleAttributes& record,
                       const cBillboardBasis& basis, float dt);
