#pragma once
// A collision shape that a model supplies in place of a gscene node or a mesh (the text model
// is one): scene-node references ask it for its box first and then test it themselves.

#include "platform/render/D3dxMath.h"
#include "source/core/cAABB.h"
#include "source/core/cRay.h"

class cPickShape {
 public:
  virtual ~cPickShape() = default;

  // The bounding box in the shape's own space.
  virtual cAABB GetBox() const = 0;
  // The ray in the shape's space: origin and direction.
  virtual bool HitTest(const cRay& ray) const = 0;
  // Where the ray first hits the shape; the point is written only on a hit.
  virtual bool RayHitPoint(const cRay& ray, D3DXVECTOR3& point) const = 0;
};
