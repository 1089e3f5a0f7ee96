#pragma once
// The six planes of a view volume, for culling boxes that lie wholly outside it.

#include "platform/render/D3dxMath.h"
#include "source/core/cAABB.h"

class cFrustum {
 public:
  enum ePlane { kLeft, kRight, kTop, kBottom, kFar, kNear, kPlaneCount };

  // From a view * projection matrix; the planes are not normalised and face inwards.
  void SetFromMatrix(const D3DXMATRIX& matrix);
  // False only when the box lies wholly behind one plane, so boxes that straddle the volume count.
  bool ContainsBox(const cAABB& box) const;
  const D3DXPLANE& GetPlane(ePlane plane) const { return planes_[plane]; }

 private:
  D3DXPLANE planes_[kPlaneCount];
};
