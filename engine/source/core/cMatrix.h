#pragma once
// A D3DX matrix with the engine's in-place operations: placing, rotating, inverting and aiming.

#include "platform/render/D3dxMath.h"

struct cMatrix : D3DXMATRIX {
  cMatrix() = default;
  cMatrix(const D3DXMATRIX& matrix) : D3DXMATRIX(matrix) {}

  // Each Set... replaces the whole matrix.
  void SetTranslation(const D3DXVECTOR3& translation);
  void SetScaleTranslation(const D3DXVECTOR3& translation, const D3DXVECTOR3& scale);
  void SetRotationZ(float angle);
  void SetRotationAxis(const D3DXVECTOR3& axis, float angle);
  void SetRotationQuaternion(const D3DXQUATERNION& rotation);

  // M = M * rotation, so the translation row turns as well.
  void RotateZ(float angle);
  void RotateAxis(const D3DXVECTOR3& axis, float angle);

  // False, leaving the matrix unchanged, when it has no inverse.
  bool Invert();
  void Transpose();
  // Keeps the position (fourth row) and turns the rotation so that the third row points at the point.
  void TurnTowards(const D3DXVECTOR3& point);

 private:
  void PostMultiply(const D3DXMATRIX& rotation);
};

static_assert(sizeof(cMatrix) == sizeof(D3DXMATRIX));
