#pragma once
// The collision shape a text model hands its object: the text's box for the quick test, then the
// object's local bounds (which the model grows around the laid-out text) for the hit itself.

#include "source/directx/cPickShape.h"

class cTextModel;

class cTextPickShape : public cPickShape {
 public:
  explicit cTextPickShape(cTextModel& model) : mModel(model) {}

  cAABB GetBox() const override;
  // The ray as a segment against the owner's local bounds.
  bool HitTest(const cRay& ray) const override;
  // The point on the ray where it enters the owner's local bounds.
  bool RayHitPoint(const cRay& ray, D3DXVECTOR3& point) const override;

 private:
  cTextModel& mModel;
};
