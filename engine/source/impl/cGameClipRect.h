#pragma once
// The clip_rect kind: scissors its subtree to the screen rectangle of its world bounds, which its
// mesh model gives. Its children are collected under a camera of its own, a copy of the camera in
// force with the bounds as clip box; an inner clip rect copies that camera and replaces the box,
// so nested clip rects do not intersect. It draws nothing itself.

#include "source/impl/cGameObject.h"
#include "source/impl/cMeshModel.h"

class cGameCamera;

class cGameClipRect : public cGameObject {
 public:
  // Makes the clip camera, a camera object of the same name, as its first child.
  cGameClipRect(const std::string& name, cGameObject* parent);
  ~cGameClipRect() override;

  const char* TypeName() const override { return "clip_rect"; }
  void Draw() override {}
  void CollectForDrawing(cDrawList& list, cCamera*& camera) override;

  cGameCamera* GetClipCamera() const { return mClipCamera; }

 private:
  cGameCamera* mClipCamera;
  cMeshModel mModel{false};
};
