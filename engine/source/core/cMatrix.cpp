/*
 * Implements the in-place matrix operations by calling D3DX on the matrix itself. Where only the
 * position changes, the code writes the translation row (_41 to _43) directly. TurnTowards builds
 * a fresh axis-angle rotation from the z axis to the target direction and then puts the saved
 * position back.
 */
#include "source/core/cMatrix.h"

#include "source/core/MathUtils.h"

void cMatrix::SetTranslation(const D3DXVECTOR3& translation) {
  D3DXMatrixTranslation(this, translation.x, translation.y, translation.z);
}

void cMatrix::SetScaleTranslation(const D3DXVECTOR3& translation, const D3DXVECTOR3& scale) {
  D3DXMatrixScaling(this, scale.x, scale.y, scale.z);
  // D3DX matrices act on row vectors, so the translation lives in the fourth row; points are
  // scaled first, then moved.
  _41 = translation.x, _42 = translation.y, _43 = translation.z;
}

void cMatrix::SetRotationZ(float angle) { D3DXMatrixRotationZ(this, angle); }

void cMatrix::SetRotationAxis(const D3DXVECTOR3& axis, float angle) {
  D3DXMatrixRotationAxis(this, &axis, angle);
}

void cMatrix::SetRotationQuaternion(const D3DXQUATERNION& rotation) {
  D3DXMatrixRotationQuaternion(this, &rotation);
}

void cMatrix::RotateZ(float angle) {
  D3DXMATRIX rotation;
  PostMultiply(*D3DXMatrixRotationZ(&rotation, angle));
}

void cMatrix::RotateAxis(const D3DXVECTOR3& axis, float angle) {
  D3DXMATRIX rotation;
  PostMultiply(*D3DXMatrixRotationAxis(&rotation, &axis, angle));
}

bool cMatrix::Invert() { return D3DXMatrixInverse(this, nullptr, this) != nullptr; }

void cMatrix::Transpose() { D3DXMatrixTranspose(this, this); }

// Rotating z about z x d by the angle between them lands z on d.
void cMatrix::TurnTowards(const D3DXVECTOR3& point) {
  const D3DXVECTOR3 position{_41, _42, _43};
  D3DXVECTOR3 direction = Vec3Subtract(point, position);
  Vec3Normalize(direction);
  const D3DXVECTOR3 zAxis{0, 0, 1};
  D3DXVECTOR3 axis;
  Vec3Cross(zAxis, direction, axis);
  // When the direction lies along z, the cross product is zero, so the y axis serves and the turn
  // is either 0 or half a turn.
  if (Vec3Length(axis) == 0) axis = {0, 1, 0};
  SetRotationAxis(axis, Vec3Angle(zAxis, direction));
  _41 = position.x, _42 = position.y, _43 = position.z;
}

void cMatrix::PostMultiply(const D3DXMATRIX& rotation) { D3DXMatrixMultiply(this, this, &rotation); }
