#include "source/impl/cGameGeometry.h"

cGameGeometry::cGameGeometry(const std::string& name, cGameObject* parent) : cGameObject(name, parent) {
  SetModel(&mMeshModel);
  mMeshModel.Attach(this);
}

// The model goes before the object, so the tree no longer reaches it.
cGameGeometry::~cGameGeometry() { SetModel(nullptr); }
