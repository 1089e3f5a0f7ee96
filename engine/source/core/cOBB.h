#pragma once
// An oriented box: a local axis-aligned box placed by a world matrix, with an overlap test.

#include "source/core/cAABB.h"
#include "source/core/cMatrix.h"

class cOBB {
 public:
  // Both setters leave the derived centre and axes to be recomputed on their next use.
  void SetBox(const cAABB& box);
  void SetMatrix(const D3DXMATRIX& matrix);
  const cAABB& GetBox() const { return box_; }
  const cMatrix& GetMatrix() const { return matrix_; }

  // Separating-axis test over both boxes' axes and their nine cross products.
  bool Intersects(const cOBB& other) const;

 private:
  void UpdateDerived() const;

  cMatrix matrix_;
  cAABB box_;
  // Derived from the matrix and the box; a cache, hence mutable.
  mutable D3DXVECTOR3 centre_;
  mutable D3DXVECTOR3 axes_[3];
  mutable D3DXVECTOR3 halfAxes_[3];
  mutable bool dirty_ = true;
};
