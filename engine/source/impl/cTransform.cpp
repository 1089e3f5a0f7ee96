/*
 * Keeps a scene object's placement and colour consistent without recomputing on every change. The
 * setters store the given local matrix, colour or local box and raise dirty flags. The
 * parent-driven RefreshWorld and RefreshColor steps recompute the world matrix and effective
 * colour only when this transform or its parent changed. A world change goes through
 * MarkPlacementChanged, which invalidates the cached inverse, the world box and both oriented-box
 * builds; each is rebuilt on its next request.
 */
#include "source/impl/cTransform.h"

#include <algorithm>

#include "source/core/MathUtils.h"

namespace {

// Taking the minimum keeps a child no brighter or more opaque than its parent: parent (1, 0.5, 1,
// 1) with own (0.8, 1, 1, 0.5) gives (0.8, 0.5, 1, 0.5).
cColor MinimumColor(const cColor& a, const cColor& b) {
  return {std::min(a.r, b.r), std::min(a.g, b.g), std::min(a.b, b.b), std::min(a.a, b.a)};
}

}  // namespace

void cTransform::SetLocalMatrix(const D3DXMATRIX& local) {
  mLocal = local;
  mWorldDirty = true;
}

void cTransform::SetWorldMatrix(const D3DXMATRIX& matrix) {
  mWorld = matrix;
  if (mParent != nullptr) {
    // Uses the parent's world as it stands now, so local x parent world gives back the requested
    // world only while that parent world is current.
    MatrixMultiply(mLocal, mWorld, mParent->GetInverseWorld());
  } else {
    mLocal = matrix;
  }
  // The world is marked dirty although it was just set, so the next RefreshWorld rebuilds it from
  // the new local matrix and the parent.
  mWorldDirty = true;
  MarkPlacementChanged();
}

const D3DXMATRIX& cTransform::GetInverseWorld() {
  if (!mInverseValid) {
    D3DXMatrixInverse(&mInverseWorld, nullptr, &mWorld);
    mInverseValid = true;
  }
  return mInverseWorld;
}

void cTransform::SetColor(float red, float green, float blue, float alpha) {
  mColor = {red, green, blue, alpha};
  mColorDirty = true;
}

void cTransform::SetLocalBox(const cAABB& box) {
  mLocalBox = box;
  mBoxDirty = true;
  // A new box makes both kinds of oriented build stale, whichever use built last.
  mOrientedBoxStaleForFlat = true;
  mOrientedBoxStaleForSolid = true;
}

void cTransform::UpdateWorldBounds() {
  mWorldBox = mLocalBox;
  // The result follows mWorld as of the last refresh or SetWorldMatrix.
  mWorldBox.Transform(mWorld);
  mBoxDirty = false;
}

void cTransform::RefreshWorldBounds() {
  if (mBoxDirty) UpdateWorldBounds();
}

void cTransform::BuildOrientedBox(bool flat) {
  cAABB box = mLocalBox;
  if (flat) {
    box.min.z = -kFlatBoxHalfDepth;
    box.max.z = kFlatBoxHalfDepth;
  }
  mOrientedBox.SetBox(box);
  mOrientedBox.SetMatrix(mWorld);
  // One build serves one use: a flat box is stale for a solid use and the reverse.
  mOrientedBoxStaleForFlat = !flat;
  mOrientedBoxStaleForSolid = flat;
}

const cOBB& cTransform::GetOrientedBox() {
  // Only the flat flag is checked because this getter always returns the flat build; a solid build
  // leaves this flag set, which forces a rebuild.
  if (mOrientedBoxStaleForFlat) BuildOrientedBox(true);
  return mOrientedBox;
}

bool cTransform::RefreshWorld(bool parentChanged) {
  if (!parentChanged && !mWorldDirty) return false;
  mWorldDirty = false;
  if (mParent != nullptr) {
    // Reads the parent's mWorld directly, so the parent must be refreshed before its children in
    // the update.
    MatrixMultiply(mWorld, mLocal, mParent->mWorld);
  } else {
    mWorld = mLocal;
  }
  MarkPlacementChanged();
  mWorldChanged = true;
  return true;
}

bool cTransform::RefreshColor(bool parentChanged) {
  if (!parentChanged && !mColorDirty) return false;
  // Without a parent the own colour is used unchanged.
  mEffectiveColor = mParent != nullptr ? MinimumColor(mParent->mEffectiveColor, mColor) : mColor;
  mColorDirty = false;
  mColorChanged = true;
  return true;
}

void cTransform::MarkPlacementChanged() {
  mInverseValid = false;
  mBoxDirty = true;
  mOrientedBoxStaleForFlat = true;
  mOrientedBoxStaleForSolid = true;
}
