/*
 * Dial geometry: the pivot's position, how far and which way the pointer turned about it, and
 * positions on a turn of 1.
 */
#include "minigames/DialTurn.h"

#include <cmath>

#include "source/core/MathUtils.h"
#include "source/core/cAABB.h"
#include "source/impl/cGameObject.h"

D3DXVECTOR3 WorldBoxCentre(cGameObject* object) {
  RefreshTransforms(object);
  object->UpdateWorldBounds();
  return GetBoxCenter(object->GetWorldBox());
}

cDialTurn TurnAbout(const D3DXVECTOR3& pivot, const D3DXVECTOR3& anchor, const D3DXVECTOR3& point) {
  const D3DXVECTOR3 a = Vec3Subtract(anchor, pivot);
  const D3DXVECTOR3 b = Vec3Subtract(point, pivot);
  // z of a × b: negative for a clockwise move with y up, hence direction 1.
  const float cz = a.x * b.y - a.y * b.x;
  return {Vec3Angle(a, b), cz < 0 ? 1.0f : (cz > 0 ? -1.0f : 0.0f)};
}

float WrapTurn(float position) {
  if (position > 1) return std::fmod(position, 1.0f);
  // -0.25 becomes 0.75; results stay within 0..1, with 1 and -1 both giving 1.
  if (position < 0) return 1 - std::fmod(-position, 1.0f);
  return position;
}

float TurnDistance(float x, float s) {
  return std::fmin(std::fmin(std::fabs(x - s), std::fabs(1 - x + s)), x + 1 - s);
}

bool IsSamePoint(const D3DXVECTOR3& a, const D3DXVECTOR3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
