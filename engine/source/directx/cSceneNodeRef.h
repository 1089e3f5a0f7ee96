#pragma once
// What an object is picked by: a node of a graphics scene, named "resource.node" ("resource"
// alone means the node "dummy"). The name is kept as given in two parts; no graphics scene
// resource is loaded yet, so a reference never resolves to a shape and nothing hits it.

#include <string>

#include "source/core/cRay.h"

class cSceneNodeRef {
 public:
  // An empty name clears the reference.
  void SetNodeName(const std::string& name);

  const std::string& GetSceneName() const { return mSceneName; }
  const std::string& GetNodeName() const { return mNodeName; }

  // The ray in the shape's space: origin and delta.
  bool HitTest(const cRay& ray) const;

 private:
  std::string mSceneName;
  std::string mNodeName;
};
