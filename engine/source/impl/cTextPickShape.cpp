#include "source/impl/cTextPickShape.h"

#include "source/core/MathUtils.h"
#include "source/impl/cGameObject.h"
#include "source/impl/cTextModel.h"

cAABB cTextPickShape::GetBox() const { return mModel.GetBox(); }

bool cTextPickShape::HitTest(const cRay& ray) const {
  const cGameObject* owner = mModel.GetOwner();
  return owner != nullptr && owner->GetLocalBox().HitsSegment(ray);
}

// The distance is a ray parameter, so the point is measured from the ray's origin along its
// direction as given, like every other shape's hit point.
bool cTextPickShape::RayHitPoint(const cRay& ray, D3DXVECTOR3& point) const {
  const cGameObject* owner = mModel.GetOwner();
  float t = 0;
  if (owner == nullptr || !owner->GetLocalBox().RayHit(ray, t)) return false;
  point = Vec3Add(ray.origin, Vec3Scale(ray.direction, t));
  return true;
}
