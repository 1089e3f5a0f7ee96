/*
 * Places a local box in the world by a matrix and tests two boxes for overlap with the
 * separating-axis test. Either setter marks the cache stale; each test first refreshes the centre,
 * the half axes and their unit directions from the box and the matrix. It then projects both boxes
 * onto fifteen candidate axes.
 */
#include "source/core/cOBB.h"

#include <cmath>

#include "source/core/MathUtils.h"

namespace {

// The box's reach along axis is the sum of the absolute projections of its three half axes; for a
// unit axis this is its half-width.
float ProjectedRadius(const D3DXVECTOR3 (&halfAxes)[3], const D3DXVECTOR3& axis) {
  return std::fabs(Vec3Dot(halfAxes[0], axis)) + std::fabs(Vec3Dot(halfAxes[1], axis)) +
         std::fabs(Vec3Dot(halfAxes[2], axis));
}

}  // namespace

void cOBB::SetBox(const cAABB& box) {
  box_ = box;
  dirty_ = true;
}

void cOBB::SetMatrix(const D3DXMATRIX& matrix) {
  matrix_ = matrix;
  dirty_ = true;
}

void cOBB::UpdateDerived() const {
  if (!dirty_) return;
  const D3DXVECTOR3 half = Vec3Scale(Vec3Subtract(box_.max, box_.min), 0.5f);
  Vec3Transform(centre_, GetBoxCenter(box_), matrix_);
  const float halfExtents[3] = {half.x, half.y, half.z};
  for (int i = 0; i < 3; ++i) {
    // Matrix row i, scaled by the half extent along local axis i, gives a half axis with the
    // matrix's scale in it; e.g. a row of length 2 and half extent 3 gives length 6.
    const D3DXVECTOR3 row{matrix_.m[i][0], matrix_.m[i][1], matrix_.m[i][2]};
    halfAxes_[i] = Vec3Scale(row, halfExtents[i]);
    axes_[i] = halfAxes_[i];
    Vec3Normalize(axes_[i]);
  }
  dirty_ = false;
}

bool cOBB::Intersects(const cOBB& other) const {
  UpdateDerived();
  other.UpdateDerived();
  D3DXVECTOR3 candidates[15];
  for (int i = 0; i < 3; ++i) {
    candidates[i] = axes_[i];
    candidates[3 + i] = other.axes_[i];
    for (int j = 0; j < 3; ++j) Vec3Cross(axes_[i], other.axes_[j], candidates[6 + 3 * i + j]);
  }
  // A zero cross product (parallel axes) projects everything to 0 and so never separates.
  for (const D3DXVECTOR3& axis : candidates) {
    const float centreA = Vec3Dot(centre_, axis), centreB = Vec3Dot(other.centre_, axis);
    const float radiusA = ProjectedRadius(halfAxes_, axis), radiusB = ProjectedRadius(other.halfAxes_, axis);
    // The spans centre ± radius do not meet on this axis, so the boxes are apart.
    if (centreB + radiusB < centreA - radiusA || centreB - radiusB > centreA + radiusA) return false;
  }
  return true;
}
