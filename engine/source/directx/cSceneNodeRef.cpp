#include "source/directx/cSceneNodeRef.h"

void cSceneNodeRef::SetNodeName(const std::string& name) {
  mNode = {};
  if (name.empty()) {
    mScene.SetByName(name);
    return;
  }
  const cGScenePartName part = SplitGScenePartName(name);
  mScene.SetByName(std::string(part.resource));
  const cSceneData* data = mScene.Get() != nullptr ? mScene.Get()->GetSceneData() : nullptr;
  if (data != nullptr) mNode = data->FindNode(part.part);
}

bool cSceneNodeRef::HitTest(const cRay&) const { return false; }
