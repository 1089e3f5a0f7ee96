#include "source/directx/cSceneNodeRef.h"

void cSceneNodeRef::SetNodeName(const std::string& name) {
  const size_t dot = name.find('.');
  if (name.empty()) {
    mSceneName.clear();
    mNodeName.clear();
  } else if (dot == std::string::npos) {
    mSceneName = name;
    mNodeName = "dummy";
  } else {
    mSceneName = name.substr(0, dot);
    mNodeName = name.substr(dot + 1);
  }
}

bool cSceneNodeRef::HitTest(const cRay&) const { return false; }
