#pragma once
// A scene object's placement and colour: the local matrix and own colour it is given, and the
// world matrix and effective colour derived down the tree, with the bounds and pick shape that
// follow the world matrix. Derived values are refreshed lazily, each behind its own dirty byte.

#include "platform/render/D3dxMath.h"
#include "source/core/cAABB.h"
#include "source/core/cColor.h"
#include "source/core/cOBB.h"
#include "source/directx/cSceneNodeRef.h"

class cTransform {
 public:
  // Half the depth of the flat oriented box, which stands for the object's x-y extent at any z.
  static constexpr float kFlatBoxHalfDepth = 1000.0f;

  cTransform() = default;
  virtual ~cTransform() = default;

  cTransform(const cTransform&) = delete;
  cTransform& operator=(const cTransform&) = delete;

  const D3DXMATRIX& GetLocalMatrix() const { return mLocal; }
  void SetLocalMatrix(const D3DXMATRIX& local);
  // As of the last transform update, or as SetWorldMatrix gave it.
  const D3DXMATRIX& GetWorldMatrix() const { return mWorld; }
  // Places the object in the world: the local matrix becomes matrix x inverse parent world.
  void SetWorldMatrix(const D3DXMATRIX& matrix);
  // Inverted on first use after a change.
  const D3DXMATRIX& GetInverseWorld();

  void SetColor(float red, float green, float blue, float alpha);
  const cColor& GetColor() const { return mColor; }
  // The component-wise minimum of the own colour and the parent's effective colour.
  const cColor& GetEffectiveColor() const { return mEffectiveColor; }

  const cAABB& GetLocalBox() const { return mLocalBox; }
  void SetLocalBox(const cAABB& box);
  // The local box transformed by the world matrix; see RefreshWorldBounds.
  const cAABB& GetWorldBox() const { return mWorldBox; }
  void UpdateWorldBounds();
  // UpdateWorldBounds when the world matrix changed since the last one.
  void RefreshWorldBounds();

  // flat: the local box's x and y extent with z over +-kFlatBoxHalfDepth; otherwise the local
  // box itself; either way placed by the world matrix.
  void BuildOrientedBox(bool flat);
  // The flat oriented box, rebuilt first when the world or the bounds changed.
  const cOBB& GetOrientedBox();

  cSceneNodeRef& Collision() { return mCollision; }
  const cSceneNodeRef& Collision() const { return mCollision; }

  // Set whenever the world matrix or the effective colour is recomputed; readers clear them.
  bool IsWorldChanged() const { return mWorldChanged; }
  void ClearWorldChanged() { mWorldChanged = false; }
  bool IsColorChanged() const { return mColorChanged; }
  void ClearColorChanged() { mColorChanged = false; }

 protected:
  // The child list links and unlinks the transforms of the objects it moves.
  friend class cChildList;

  void SetParentTransform(cTransform* parent) { mParent = parent; }
  void MarkWorldDirty() { mWorldDirty = true; }
  // One step of the transform update: recompute when the parent's changed or this one is dirty.
  // Returns whether it was recomputed, which is what the children are told.
  bool RefreshWorld(bool parentChanged);
  bool RefreshColor(bool parentChanged);

 private:
  void MarkPlacementChanged();

  cTransform* mParent = nullptr;
  cAABB mWorldBox;
  bool mBoxDirty = true;
  cOBB mOrientedBox;
  bool mOrientedBoxStaleForFlat = true;
  bool mOrientedBoxStaleForSolid = true;
  cSceneNodeRef mCollision;
  D3DXMATRIX mWorld;
  D3DXMATRIX mLocal;
  cAABB mLocalBox;
  D3DXMATRIX mInverseWorld;
  bool mInverseValid = false;
  bool mWorldDirty = true;
  bool mColorDirty = true;
  bool mColorChanged = false;
  bool mWorldChanged = false;
  cColor mColor{1, 1, 1, 1};
  cColor mEffectiveColor{1, 1, 1, 1};
};
