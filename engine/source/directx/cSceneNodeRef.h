#pragma once
// What an object is picked by: a node of a gscene resource, named "resource.node" ("resource"
// alone means the node "dummy"). The reference holds the resource while it names one of its
// nodes. Picking against node shapes is not built: nothing is hit.

#include <string>

#include "source/core/cRay.h"
#include "source/directx/cResourceScene.h"

class cSceneNodeRef {
 public:
  // An empty name clears the reference; a resource or node that does not exist leaves no node.
  void SetNodeName(const std::string& name);

  const cResourceScene* GetScene() const { return mScene.Get(); }
  const cSceneRecord<GSceneNode>& GetNode() const { return mNode; }

  // The ray in the shape's space: origin and delta.
  bool HitTest(const cRay& ray) const;

 private:
  cGSceneRef mScene;
  cSceneRecord<GSceneNode> mNode;
};
